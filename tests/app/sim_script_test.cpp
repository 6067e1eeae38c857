#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "app/script_runner.h"
#include "app/sim_command.h"
#include "app/sim_script.h"
#include "engine/clock.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"
#include "tests/support/command_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using Json = nlohmann::ordered_json;
using Testing::ScopedEnvironment;

// `siegeworks sim --script` on a script of the test's own, with a scratch data folder.
class SimScriptTest : public testing::Test {
protected:
    int RunScript(const std::string& text, std::vector<std::string> extra = {}) {
        folder.Write("play.siege", text);
        std::vector<std::string> arguments = {"sim", "--seed", "1", "--script", ScriptPath()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const Testing::CommandRun run = Testing::RunCommand(
            [](CLI::App& app, int& exitCode) { AddSimCommand(app, "0.0.0", exitCode); },
            std::move(arguments));
        output = run.output;
        errors = run.errors;
        return run.exitCode;
    }

    std::string ScriptPath() const { return (folder.Root() / "play.siege").string(); }

    // The state lines of the last run, in order.
    std::vector<Json> States() const {
        std::vector<Json> states;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('{')) states.push_back(Json::parse(line));
        }
        return states;
    }

    Testing::TempDir folder, temporary;
    ScopedEnvironment temporaryVariable{"TMPDIR", temporary.Root()};
    std::string output;
    std::string errors;
};

struct BadLine {
    const char* script;
    const char* message;  // after "FILE:"
};

TEST_F(SimScriptTest, ABadLineStopsTheRunNamingFileAndLine) {
    const BadLine cases[] = {
        {"wait 10\njump 3\n", "2: unknown command \"jump\""},
        {"wait\n", "1: wait takes one argument"},
        {"wait ten\n", "1: wait takes a count of frames or of seconds"},
        {"wait -5\n", "1: wait takes a count of frames or of seconds"},
        {"wait 3m\n", "1: wait takes a count of frames or of seconds"},
        {"# a comment\n\nstate now\n", "3: state takes no arguments"},
        {"event\n", "1: event needs a name"},
        {"event GamePlay.ADD_GOLD p0=5\n", "1: value \"5\" has no type"},
        {"event GamePlay.ADD_GOLD p0=int:5x\n", "1: \"5x\" is not an integer"},
        {"event GamePlay.ADD_GOLD p0=long:5\n", "1: unknown value type \"long\""},
        {"event GamePlay.ADD_GOLD p0=int:5 p0=int:6\n", "1: p0 given twice"},
        {"event GamePlay.ADD_GOLD p5=int:5\n", "1: unknown argument \"p5\""},
        {"event GamePlay.ADD_GOLD gold\n", "1: \"gold\" is not sender=OBJ or pN=VALUE"},
        {"event GamePlay.CHOOSE_SPAWN_UNIT p0=UnitType:Dragon\n",
         "1: \"Dragon\" is not a unit kind"},
        {"event GamePlay.UPGRADE_BARRACK p0=bool:yes\n", "1: \"yes\" is not true or false"},
        {"event GamePlay.ADD_GOLD p0=float:1.5\n", "1: GamePlay.ADD_GOLD reads p0 as int"},
        {"event GamePlay.UNIT_UPGRADE p0=UnitType:Archer p1=int:1\n",
         "1: GamePlay.UNIT_UPGRADE needs p2=int:VALUE"},
        {"event GamePlay.DESTROY_MILESTONE p1=int:0\n",
         "1: GamePlay.DESTROY_MILESTONE needs sender=OBJ"},
        {"event GamePlay.SPAWN_EFFECT\n", "1: GamePlay.SPAWN_EFFECT carries values a script"},
        {"tap 10 up\n", "1: tap takes an object path or a screen point X Y"},
        {"clock 60\n", "1: clock takes +SECONDS, not \"60\""},
        {"timescale -1\n", "1: timescale takes a number of 0 or more"},
        {"drag 1 2 3\n", "1: drag takes X0 Y0 X1 Y1 [FRAMES]"},
        {"drag 1 2 3 4 0\n", "1: drag takes X0 Y0 X1 Y1 [FRAMES]: FRAMES is a count from 1"},
        {"drag 1 2 3 x\n", "1: drag takes X0 Y0 X1 Y1 [FRAMES]: \"x\" is not a number"},
        {"wheel\n", "1: wheel takes N notches"},
        {"wheel 1 2\n", "1: wheel takes N notches"},
        {"wheel up\n", "1: wheel takes N notches: \"up\" is not a number"},
        {"pinch 0 100\n", "1: pinch takes finger distances above 0"},
        {"wait 60\npinch 100 200\n", "2: pinch needs the phone's input: run with --mobile"},
        // Found only in the running scene.
        {"wait 60\ntap NoSuchObject\n", "2: no object \"NoSuchObject\""},
        {"wait 60\ntap Point0\n", "2: \"Point0\" names"},
        {"wait 60\ntap Slot0/Icon\n", "2: \"Slot0/Icon\" has no collider to tap"},
        {"wait 60\nevent GamePlay.BARRACK_SELECTED sender=Slot0/Icon\n",
         "2: GamePlay.BARRACK_SELECTED needs a barrack slot as its sender"},
        {"wait 60\nevent Custom.PING p0=int:1 p1=obj:Nowhere\n", "2: p1: no object"},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.script);
        EXPECT_NE(RunScript(bad.script), 0);
        const std::string expected = "siegeworks sim: " + ScriptPath() + ":" + bad.message;
        EXPECT_TRUE(errors.starts_with(expected)) << errors;
    }
}

TEST_F(SimScriptTest, AFaultyLineLaterInTheFileStopsTheRunBeforeAnythingRuns) {
    EXPECT_NE(RunScript("wait 60\nstate\nbogus\n"), 0);
    EXPECT_TRUE(States().empty()) << output;
}

TEST_F(SimScriptTest, BarracksBuiltByTapAndByEventTrainSquads) {
    ASSERT_EQ(
        RunScript("wait 3s\nstate\ntap Slot0\nwait 5\nevent GamePlay.BUILD_BARRACK\nwait 10s\n"
                  "event GamePlay.BUILD_SLOT_SELECTED sender=Slot1\n"
                  "event GamePlay.BUILD_BARRACK\nwait 20s\nstate\n"),
        0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 2u) << output;
    const Json& before = states[0];
    const Json& after = states[1];
    EXPECT_EQ(before["frame"], 180);
    EXPECT_EQ(after["frame"], 180 + 2 + 5 + 600 + 1200);
    for (const Json& slot : before["slots"]) EXPECT_EQ(slot["level"], 0);
    ASSERT_EQ(after["slots"].size(), 2u);
    for (const Json& slot : after["slots"]) EXPECT_EQ(slot["level"], 1);
    EXPECT_GT(after["units"]["Ally"]["Infantry"].get<int>(), 0);
    const std::vector<std::string> keys = {"frame", "gameState",     "level",      "stage",
                                           "gold",  "goldPerSecond", "milestones", "units",
                                           "slots", "structures",    "camera"};
    std::vector<std::string> written;
    for (const auto& item : after.items()) written.push_back(item.key());
    EXPECT_EQ(written, keys);
}

TEST_F(SimScriptTest, ARestartMidLevelKeepsTheLevelAsItWas) {
    ASSERT_EQ(RunScript("wait 3s\ntap Slot0\nwait 5\nevent GamePlay.BUILD_BARRACK\nwait 15s\n"
                        "state\nrestart\nwait 2s\nstate\n"),
              0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 2u) << output;
    EXPECT_EQ(states[0]["slots"][0]["level"], 1);
    for (const char* key : {"level", "stage", "milestones", "slots", "structures"}) {
        EXPECT_EQ(states[0][key], states[1][key]) << key;
    }
}

// The first stage's camera frame, as the content gives it.
Json FirstCameraFrame() {
    std::ifstream file(Testing::SourceTree() / "content/settings/game_config.json");
    return Json::parse(file)["listCameraData"][0];
}

TEST_F(SimScriptTest, DragsReachEveryBoundAndTheWheelBothEndsAndAPopupFlightComesBackExactly) {
    ASSERT_EQ(RunScript("wait 3s\nstate\n"
                        "drag 540 960 1540 960\nstate\ndrag 540 960 -1000 960\nstate\n"
                        "drag 540 960 540 4000\nstate\ndrag 540 960 540 -4000\nstate\n"
                        "wheel 20\nstate\nwheel -20\nstate\nwheel 5\n"
                        "event GamePlay.BUILD_SLOT_SELECTED sender=Slot0\n"
                        "event GamePlay.BUILD_BARRACK\nwait 12s\nstate\n"
                        "tap Slot0\nwait 1s\nstate\n"
                        "event GamePlay.CHOOSE_SPAWN_UNIT p0=UnitType:Archer\nwait 1s\nstate\n"),
              0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 10u) << output;
    const Json frame = FirstCameraFrame();
    const auto position = [&](size_t i) { return states[i]["camera"]["position"]; };
    EXPECT_EQ(position(0), frame["originPos"]);
    EXPECT_EQ(states[0]["camera"]["size"], 40.0);
    EXPECT_EQ(position(1)[0], frame["minX"]) << "dragged right: the view goes left";
    EXPECT_EQ(position(2)[0], frame["maxX"]);
    EXPECT_EQ(position(3)[2], frame["minZ"]) << "dragged up: the view goes back";
    EXPECT_EQ(position(4)[2], frame["maxZ"]);
    for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(position(i)[1], frame["originPos"][1]) << i;
    EXPECT_EQ(states[5]["camera"]["size"], 20.0);
    EXPECT_EQ(states[6]["camera"]["size"], 60.0);
    const Json& before = states[7]["camera"];
    EXPECT_EQ(before["size"], 40.0);
    EXPECT_FALSE(before["isZooming"]);
    EXPECT_TRUE(states[8]["camera"]["isZooming"]) << "the tapped barrack holds the camera";
    EXPECT_EQ(states[8]["camera"]["size"], 20.0);
    EXPECT_EQ(states[9]["camera"], before) << "back to the exact position and size";
    EXPECT_EQ(states[9]["slots"][0]["kind"], "Archer");
}

TEST_F(SimScriptTest, OnAPhoneAFingerPansAndAPinchZooms) {
    ASSERT_EQ(RunScript("wait 3s\ndrag 540 960 540 1060\nstate\npinch 200 300\nstate\n"
                        "pinch 300 100\nstate\n",
                        {"--mobile"}),
              0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 3u) << output;
    EXPECT_NEAR(states[0]["camera"]["position"][2].get<double>(),
                -22.0 - 100.0 * 0.573576 * 0.0015 * 40.0, 1e-3)
        << "100 px up at 0.0015 per pixel and unit of the size 40, along the ground";
    EXPECT_NEAR(states[1]["camera"]["zoomLevel"].get<double>(), 0.3, 1e-3);
    EXPECT_NEAR(states[1]["camera"]["size"].get<double>(), 32.0, 1e-3);
    EXPECT_NEAR(states[2]["camera"]["zoomLevel"].get<double>(), 0.7, 1e-3);
}

// The window lends its session: the script's frames are the owner's, and what only a headless
// run can do is refused with the line.
TEST(BorrowedScriptTest, RunsOnTheOwnersFramesAndRefusesClockAndRestart) {
    Testing::LogCapture log;
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    GameSession session(clock, def);
    ASSERT_EQ(session.Load(), std::nullopt);
    int frames = 0;
    ScriptRunner runner(
        session,
        [&] {
            ++frames;
            clock.Advance(1.0 / 60.0);
            session.RunFrame();
        },
        "window.siege");
    const Engine::QuitSignals signals;
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"wait 30\nwheel 2\ndrag 540 960 540 1100 10\n", std::nullopt},
        {"clock +60\n", "window.siege:1: clock needs the headless run's own clock"},
        {"wait 1\nrestart\n", "window.siege:2: restart needs the headless run's own session"},
    };
    int expected = 0;
    for (const auto& [text, error] : cases) {
        const ParsedScript script = ParseScript(text, "window.siege");
        ASSERT_EQ(script.error, "") << text;
        EXPECT_EQ(runner.Run(script.commands, signals), error) << text;
        for (const ScriptCommand& command : script.commands) {
            if (command.kind == ScriptCommandKind::Wait) expected += command.frames;
            if (command.kind == ScriptCommandKind::Wheel) expected += 1;
            if (command.kind == ScriptCommandKind::Drag) expected += command.frames + 2;
        }
        EXPECT_EQ(frames, expected) << text;
    }
    session.Quit();
}

}  // namespace
