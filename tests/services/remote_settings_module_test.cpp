/*
 * Loads remote settings from a file and from a local HTTP server into the stored preferences, and
 * checks which source wins. Each test writes its sources, calls the fixture's Load and reads the
 * preferences back. The answer arrives through the main thread dispatcher, so Load has to pump it
 * before anything can be checked.
 */
#include "services/abtest/remote_settings_module.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/json_module.h"
#include "data/prefs_module.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/memory_stored_settings.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Varnel::RemoteConfigData;
using Varnel::RemoteSettingsDef;

class RemoteSettingsTest : public testing::Test {
protected:
    // The custom-events switch under its Android and iOS keys, and a second setting.
    std::vector<RemoteConfigData> configs{{"CustomEvent", "custom_android", "custom_ios", ""},
                                          {"Pacing", "pacing", "pacing", ""}};

    // Runs one complete load and returns its answer. The module lives just for this call, so the
    // wait has to end before it goes out of scope.
    std::optional<bool> Load(RemoteSettingsDef def) {
        Varnel::RemoteSettingsModule remote(data, json, std::move(def), configs);
        std::optional<bool> answer;
        int answers = 0;
        remote.Load([&](bool isRead) {
            answer = isRead;
            ++answers;
        });
        // Tests whether the optional is empty, not whether the answer was false.
        EXPECT_FALSE(answer) << "answered from the frame loop, not inside Load";
        Testing::PumpUntil([&] { return answer.has_value(); },
                           [] { Engine::MainThreadDispatcher::Main().Drain(); });
        // One more drain gives a second callback the chance to show up in the count.
        Engine::MainThreadDispatcher::Main().Drain();
        EXPECT_EQ(answers, 1);
        return answer;
    }

    Testing::LogCapture log;
    Testing::TempDir folder;
    Engine::MemoryStoredSettings store;
    Varnel::JsonModule json;
    // Built from store and json, so it has to be declared after both.
    Varnel::PrefsModule data{store, json};
};

TEST_F(RemoteSettingsTest, TheFileFillsEachSettingFromThePlatformsKey) {
    folder.Write("remote.json", R"({"custom_android": false, "custom_ios": true, "pacing": 75})");
    for (const bool isIOS : {false, true}) {
        EXPECT_EQ(Load({folder.Root() / "remote.json", "", isIOS}), true);
        // The fallback is the opposite of the expected value, so a setting that was not stored
        // fails the check.
        EXPECT_EQ(data.GetBool("CustomEvent", !isIOS), isIOS) << isIOS;
        EXPECT_EQ(data.GetInt("Pacing", 0), 75);
    }
}

// The server sends one of the two settings, so the merge works per setting: CustomEvent turns
// false while Pacing stays 30.
TEST_F(RemoteSettingsTest, TheServersAnswerComesAfterTheFile) {
    folder.Write("remote.json", R"({"custom_android": true, "pacing": 30})");
    Testing::LocalHttpServer server;
    server.Answer("/remote.json", 200, R"({"custom_android": false})");
    server.Start();
    EXPECT_EQ(Load({folder.Root() / "remote.json", server.Url("/remote.json")}), true);
    EXPECT_FALSE(data.GetBool("CustomEvent", true)) << "the server's value wins";
    EXPECT_EQ(data.GetInt("Pacing", 0), 30) << "a setting the server leaves out keeps the file's";
    EXPECT_EQ(server.Hits(), 1);
}

// Covers a malformed body with status 200, a status 500 and a server that cannot be reached. The
// file is missing too, so Load answers false.
TEST_F(RemoteSettingsTest, ABadOrMissingAnswerKeepsWhatIsStored) {
    Testing::LocalHttpServer server;
    server.Answer("/broken", 200, "{not json");
    server.Answer("/gone", 500, "");
    server.Start();
    const std::string urls[] = {server.Url("/broken"), server.Url("/gone"),
                                Testing::LocalHttpServer::UnreachableUrl("/remote.json")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Stored anew for each address, so one failure cannot hide behind the values of another.
        data.SetBool("CustomEvent", false);
        data.SetInt("Pacing", 12);
        EXPECT_EQ(Load({folder.Root() / "missing.json", url}), false);
        EXPECT_FALSE(data.GetBool("CustomEvent", true));
        EXPECT_EQ(data.GetInt("Pacing", 0), 12);
    }
    EXPECT_TRUE(log.Contains("the stored values stay"));
}

}  // namespace
