#pragma once
// The game's scene loaded from the shipped content on a data folder, on a manual clock, with its
// log held back; for the suites that link the game session (tests/app).

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/clock.h"
#include "engine/paths.h"
#include "tests/support/log_capture.h"

namespace Testing {

struct LoadedGame {
    explicit LoadedGame(const std::filesystem::path& dataDir) : session(clock, Def(dataDir)) {
        EXPECT_EQ(session.Load(), std::nullopt);
    }
    static SessionDef Def(const std::filesystem::path& dataDir) {
        SessionDef def;
        def.contentDir = Engine::DefaultContentDir();
        def.dataDir = dataDir;
        return def;
    }

    LogCapture quiet;
    Engine::ManualClock clock;
    GameSession session;
};

}  // namespace Testing
