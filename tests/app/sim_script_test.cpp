/*
 * Plays short scripts through `sim --script` and checks either the error that stops a run or the
 * states the script prints. RunScript writes the text to a file, runs the command on it with a
 * fixed seed and keeps both output streams; States then parses the JSON lines of the latest run.
 * Because the seed and the frame counts are fixed, the tests can name exact frames, levels and
 * camera values. A test reads its states by index, so adding or removing a `state` command in a
 * script shifts the checks below it.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/sim_command.h"
#include "services/platform/event_log.h"
#include "tests/support/command_run.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace {

// The A/B results give every level an intro and an outro; the camera flight of the intro
// would take the first taps and pans these scripts make.
const std::string kNoIntro = "game isHaveIntroOutTro=false\n";

using Json = nlohmann::ordered_json;
using Testing::ScopedEnvironment;

// `siegeworks sim --script` on a script of the test's own, with a scratch data folder.
class SimScriptTest : public testing::Test {
protected:
    int RunScript(const std::string& text, std::vector<std::string> extra = {}) {
        // The same file is overwritten on each call, so its path in error messages stays the same
        // within a test.
        folder.Write("play.siege", text);
        // The caller's options go after these, which is how a test adds --data-dir or --mobile.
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
            // Lines that do not open with a brace are other output and are skipped.
            if (line.starts_with('{')) states.push_back(Json::parse(line));
        }
        return states;
    }

    // The folders come before the variable, which needs the path of one of them when it is built.
    Testing::TempDir folder, temporary;
    ScopedEnvironment temporaryVariable{"TMPDIR", temporary.Root()};
    std::string output;
    std::string errors;
};

// A script that must fail and the start of the message it must give. The message begins with the
// line number, counted from 1.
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
        {"key Esc\n", "1: unknown key \"Esc\""},
        {"key\n", "1: key takes one argument"},
        {"game isHaveSetting\n", "1: game takes NAME=VALUE, not \"isHaveSetting\""},
        {"game isHaveSettings=true\n", "1: the game record has no switch or version"},
        {"wait 1\ngame isHaveSetting=yes\n", "2: isHaveSetting is a switch: true or false"},
        {"wait 1\ngame progressRewardVer=2.5\n", "2: progressRewardVer takes a number"},
        {"wait 1\nscreenshot shot.png\n", "2: screenshot needs the window"},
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
        {"ad\n", "1: ad takes one argument"},
        {"ad close\n", "1: ad takes skip, fail or reward, not \"close\""},
        {"wait 60\nad skip\n", "2: ad skip: no full-screen ad is on screen"},
        // Found only in the running scene.
        {"wait 60\ntap NoSuchObject\n", "2: no object \"NoSuchObject\""},
        {"wait 3s\ntap Point0\n", "2: \"Point0\" names"},
        {"wait 3s\ntap Slot0/Icon\n", "2: \"Slot0/Icon\" has no collider or interface rectangle"},
        {"wait 3s\nevent GamePlay.BARRACK_SELECTED sender=Slot0/Icon\n",
         "2: GamePlay.BARRACK_SELECTED needs a barrack slot as its sender"},
        {"wait 60\nevent Custom.PING p0=int:1 p1=obj:Nowhere\n", "2: p1: no object"},
        {"cheat\n", "1: cheat takes type TEXT, search TEXT, press"},
        {"cheat jump\n", "1: unknown cheat command \"jump\""},
        {"cheat press \"Add Gold\n", "1: a double quote is not closed"},
        {"cheat choose \"Force Crash!!!!!\"\n", "1: cheat takes type TEXT"},
        {"cheat close now\n", "1: cheat takes type TEXT"},
        {"wait 60\ncheat press \"Add Gold\" 5\n", "2: the developer panel is not shown"},
        {"wait 60\ncheat type 123456\n", "2: the code prompt is not shown"},
        {"wait 60\ncheat close\n", "2: neither the panel nor its code prompt is shown"},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.script);
        EXPECT_NE(RunScript(bad.script), 0);
        const std::string expected = "siegeworks sim: " + ScriptPath() + ":" + bad.message;
        // Only the beginning is compared, so a table entry may stop before the end of the real
        // message.
        EXPECT_TRUE(errors.starts_with(expected)) << errors;
    }
}

// A script that ends the game in one particular way right after an event, and the log entry this
// event must leave.
struct LastFrameEvent {
    const char* script;
    const char* event;  // must reach the event log
};

TEST_F(SimScriptTest, WhatTheLastFrameQueuedReachesTheEventLogOnQuitPauseAndRestart) {
    // No `wait` follows the event, so it is still queued when the script ends, pauses or restarts.
    // Adding one would let an ordinary frame deliver it and the test would prove nothing.
    const LastFrameEvent cases[] = {
        {"wait 60\nevent GamePlay.ADD_GOLD p0=int:50 p1=str:FreeGoldAds\n", "money_earn"},
        {"wait 60\nevent GamePlay.ADD_GOLD p0=int:50 p1=str:FreeGoldAds\npause\n", "money_earn"},
        {"wait 3s\nevent GamePlay.LEVEL_WIN\nrestart\n", "win_level"},  // a win while playing
    };
    for (const LastFrameEvent& c : cases) {
        SCOPED_TRACE(c.script);
        // A new folder for each case: the first two look for the same entry, and a shared log
        // would let one pass on the other's row.
        const Testing::TempDir data;
        ASSERT_EQ(RunScript(kNoIntro + c.script, {"--data-dir", data.Root().string()}), 0)
            << errors;
        std::string error;
        // The log is read from the folder after the run has ended, so the entry must have been
        // written out by then.
        const auto rows =
            Varnel::EventLog::Read(data.Root(), {.tail = 0, .name = c.event, .backend = ""}, error);
        // Tested before the dereference below; a failed read shows its error text.
        ASSERT_TRUE(rows) << error;
        EXPECT_FALSE(rows->empty());
    }
}

// The long series of corner taps, then the code typed.
std::string OpenPanel(std::string_view code) {
    std::string script = "wait 1s\n";
    for (int i = 0; i < 12; ++i) script += "tap 30 30\n";
    return script + "cheat type " + std::string(code) + "\nwait 1\n";
}

TEST_F(SimScriptTest, OnlyTheDaysCodeLetsAScriptUseThePanel) {
    // Set for the whole test, so it holds for each run below.
    ScopedEnvironment offset{"SIEGEWORKS_CHEAT_PASSWORD_OFFSET", "1234"};
    // The code here differs from the accepted one by 1, and the press fails because the panel
    // never opened.
    EXPECT_NE(RunScript(OpenPanel("761843") + "cheat press \"Add Gold\"\n"), 0);
    EXPECT_TRUE(errors.starts_with("siegeworks sim: " + ScriptPath() +
                                   ":16: the developer panel is not shown"))
        << errors;

    const BadLine cases[] = {
        {"cheat press \"Add Gold!\"\n", "16: the panel shows no entry \"Add Gold!\""},
        {"cheat search ads\ncheat press \"Add Gold\"\n",
         "17: the panel shows no entry \"Add Gold\" under the search \"ads\""},
        {"cheat press \"Add Gold\" 1 2\n", "16: \"Add Gold\" has 1 input(s), not 2"},
        {"cheat press \"Force Crash!!!!!\"\n", "16: \"Force Crash!!!!!\" is a drop-down"},
        {"cheat choose \"Add Gold\" 1\n", "16: \"Add Gold\" has no drop-down"},
        {"cheat choose \"Create Exception!!!!!\" Fault\n",
         "16: \"Create Exception!!!!!\" has no option \"Fault\" (Exception, OutOfRange, Null)"},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.script);
        // The code is padded with spaces, which must not matter. The expected messages speak of
        // the panel's entries, so the panel did open.
        EXPECT_NE(RunScript(OpenPanel(" 761842 ") + bad.script), 0);
        const std::string expected = "siegeworks sim: " + ScriptPath() + ":" + bad.message;
        EXPECT_TRUE(errors.starts_with(expected)) << errors;
    }

    // The first state is taken with the panel open, the second after the press and the close, so
    // their difference holds the effect of both.
    ASSERT_EQ(RunScript(OpenPanel("761842") +
                        "state\ncheat press \"Add Gold\" 300\ncheat close\nstate\n"),
              0)
        << errors;
    const std::vector<Json> states = States();
    // The indexing below needs exactly two states; a shorter list would be read past its end.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["devpanel"]["state"], "ShowCheatCode");
    EXPECT_EQ(states[0]["devpanel"]["entries"][0]["text"], "Show Reporter");
    // Compared with the first state, not with a fixed sum, so the starting gold may change.
    EXPECT_EQ(states[1]["gold"].get<int>(), states[0]["gold"].get<int>() + 300);
    EXPECT_EQ(states[1]["devpanel"]["state"], "Hide");
    EXPECT_TRUE(states[1]["devpanel"]["entries"].empty());
}

TEST_F(SimScriptTest, AFaultyLineLaterInTheFileStopsTheRunBeforeAnythingRuns) {
    EXPECT_NE(RunScript("wait 60\nstate\nbogus\n"), 0);
    EXPECT_TRUE(States().empty()) << output;
}

TEST_F(SimScriptTest, BarracksBuiltByTapAndByEventTrainSquads) {
    // Slot0 is chosen by a tap and Slot1 by an event; the same build event then acts on whichever
    // slot was selected last.
    ASSERT_EQ(
        RunScript(kNoIntro +
                  "wait 3s\nstate\ntap Slot0\nwait 5\nevent GamePlay.BUILD_BARRACK\nwait 10s\n"
                  "event GamePlay.BUILD_SLOT_SELECTED sender=Slot1\n"
                  "event GamePlay.BUILD_BARRACK\nwait 20s\nstate\n"),
        0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 2u) << output;
    const Json& before = states[0];
    const Json& after = states[1];
    // 3 s at 60 frames a second are 180 frames.
    EXPECT_EQ(before["frame"], 180);
    // The tap takes 2 frames, `wait 5` takes 5, 10 s are 600 and 20 s are 1200, 1987 in all. The
    // events and `state` itself take none.
    EXPECT_EQ(after["frame"], 180 + 2 + 5 + 600 + 1200);
    for (const Json& slot : before["slots"]) EXPECT_EQ(slot["level"], 0);
    ASSERT_EQ(after["slots"].size(), 2u);
    for (const Json& slot : after["slots"]) EXPECT_EQ(slot["level"], 1);
    EXPECT_GT(after["units"]["Ally"]["Infantry"].get<int>(), 0);
    // The full list of top-level keys in the order they are written. A key added to the state,
    // removed or moved has to be changed here as well.
    const std::vector<std::string> keys = {
        "frame",      "gameState", "level",          "stage",
        "gold",       "idleLevel", "goldIdleOnline", "goldPerSecond",
        "milestones", "units",     "slots",          "structures",
        "ui",         "camera",    "kinds",          "ads",
        "ab",         "consent",   "notifications",  "support",
        "devpanel"};
    std::vector<std::string> written;
    // The parsed type keeps the order of the text, so the comparison checks the order as well as
    // the names.
    for (const auto& item : after.items()) written.push_back(item.key());
    EXPECT_EQ(written, keys);
    EXPECT_EQ(after["kinds"].size(), 6u) << "the six kinds, no None";
    EXPECT_EQ(after["kinds"]["Infantry"], Json({{"level", 1}, {"unlocked", true}}));
    EXPECT_EQ(after["kinds"]["Hammer"]["unlocked"], false);
}

TEST_F(SimScriptTest, ARestartMidLevelKeepsTheLevelAsItWas) {
    ASSERT_EQ(
        RunScript(kNoIntro + "wait 3s\ntap Slot0\nwait 5\nevent GamePlay.BUILD_BARRACK\nwait 15s\n"
                             "state\nrestart\nwait 3s\nstate\n"),
        0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 2u) << output;
    // Makes sure a barrack stands before the restart; without one the slots would match trivially.
    EXPECT_EQ(states[0]["slots"][0]["level"], 1);
    // Gold and units are not compared: the second state comes after 3 s more of play.
    for (const char* key : {"level", "stage", "milestones", "slots", "structures"}) {
        EXPECT_EQ(states[0][key], states[1][key]) << key;
    }
}

TEST_F(SimScriptTest, AnOpenPopupTakesTheTapsMeantForTheBattlefieldAndSoDoesTheTapClosingIt) {
    // States in order: popup open and Slot0 tapped beneath it; just after the closing tap; 10 s
    // after a tap made at once; after Escape and 10 frames; after a last tap on Slot0. The build
    // event follows each of the three slot taps, so the slot's level shows whether the tap
    // selected it.
    ASSERT_EQ(
        RunScript(kNoIntro +
                  "game isBoosterIdleGold=true\nwait 3s\n"
                  "tap BoosterGold\ntap Slot0\nevent GamePlay.BUILD_BARRACK\nwait 10s\nstate\n"
                  "tap PopupBoosterGoldIdle/Panel/Close\nstate\ntap Slot0\n"
                  "event GamePlay.BUILD_BARRACK\nwait 10s\nstate\n"
                  "tap BoosterGold\nkey Escape\nwait 10\nstate\n"
                  "tap Slot0\nevent GamePlay.BUILD_BARRACK\nwait 10s\nstate\n"),
        0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 5u) << output;
    // Braces around a single string make a JSON array of one element, which is the form of the
    // popup list.
    const Json open = {"PopupBoosterGoldIdle"};
    EXPECT_EQ(states[0]["ui"]["popups"], open);
    EXPECT_TRUE(states[0]["ui"]["isShowPopup"]);
    EXPECT_EQ(states[0]["slots"][0]["level"], 0) << "the tap went to the popup's backdrop";
    EXPECT_EQ(states[1]["ui"]["popups"], Json::array());
    EXPECT_TRUE(states[1]["ui"]["isShowPopup"]) << "until 0.1 s after the closing tap";
    EXPECT_EQ(states[2]["slots"][0]["level"], 0) << "a tap right after the closing one is ignored";
    EXPECT_FALSE(states[2]["ui"]["isShowPopup"]);
    EXPECT_EQ(states[3]["ui"]["popups"], Json::array()) << "Escape closed it";
    EXPECT_EQ(states[4]["slots"][0]["level"], 1) << "with no popup a tap selects the slot";
    EXPECT_EQ(states[4]["ui"]["screen"], "ScreenInGame");
}

TEST_F(SimScriptTest, TheTapClosingAPopupHoldsTheFieldForSixFramesOfItsOwnTime) {
    // At 60 frames a second 0.1 s is 6 frames. The first state comes 5 frames after the closing
    // tap and must still be held, the second one frame later and must be free.
    ASSERT_EQ(RunScript(kNoIntro +
                        "game isBoosterIdleGold=true\nwait 3s\ntap BoosterGold\nwait 10\n"
                        "tap PopupBoosterGoldIdle/Panel/Close\nwait 5\nstate\nwait 1\nstate\n"),
              0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 2u) << output;
    EXPECT_TRUE(states[0]["ui"]["isShowPopup"]) << "0.1 s from the closing tap's frame";
    EXPECT_FALSE(states[1]["ui"]["isShowPopup"]);
}

// The first stage's camera frame, as the content gives it.
Json FirstCameraFrame() {
    // Reading the content file keeps the expected bounds in step with it. If the file cannot be
    // opened, parse throws and the test fails.
    std::ifstream file(Testing::SourceTree() / "content/settings/game_config.json");
    return Json::parse(file)["listCameraData"][0];
}

TEST_F(SimScriptTest, DragsReachEveryBoundAndTheWheelBothEndsAndAPopupFlightComesBackExactly) {
    // Ten states: the start, four drags, two wheel turns, the camera at rest after the build, the
    // tapped barrack, and the camera after a unit kind is chosen. The drags are far longer than
    // the field needs, so each must stop at a bound. `wheel 5` brings the size from 60 back to 40
    // before the flights begin.
    ASSERT_EQ(RunScript(kNoIntro +
                        "wait 3s\nstate\n"
                        "drag 540 960 1540 960\nstate\ndrag 540 960 -1000 960\nstate\n"
                        "drag 540 960 540 4000\nstate\ndrag 540 960 540 -4000\nstate\n"
                        "wheel 20\nstate\nwheel -20\nstate\nwheel 5\n"
                        "event GamePlay.BUILD_SLOT_SELECTED sender=Slot0\n"
                        "tap PopupBarrackBuild/Panel/Build\nwait 12s\nstate\n"
                        "tap Slot0\nwait 1s\nstate\n"
                        "event GamePlay.CHOOSE_SPAWN_UNIT p0=UnitType:Archer\nwait 1s\nstate\n"),
              0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 10u) << output;
    const Json frame = FirstCameraFrame();
    // Indexing a const JSON value does not add a missing key, so the path must exist in the state.
    // The lambda returns a copy.
    const auto position = [&](size_t i) { return states[i]["camera"]["position"]; };
    EXPECT_EQ(position(0), frame["originPos"]);
    EXPECT_EQ(states[0]["camera"]["size"], 40.0);
    EXPECT_EQ(position(1)[0], frame["minX"]) << "dragged right: the view goes left";
    EXPECT_EQ(position(2)[0], frame["maxX"]);
    EXPECT_EQ(position(3)[2], frame["minZ"]) << "dragged up: the view goes back";
    EXPECT_EQ(position(4)[2], frame["maxZ"]);
    // Drags move the view along the ground only; the height must not change.
    for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(position(i)[1], frame["originPos"][1]) << i;
    // The sizes 20 and 60 are the two ends; 20 notches either way are enough to be stopped there.
    EXPECT_EQ(states[5]["camera"]["size"], 20.0);
    EXPECT_EQ(states[6]["camera"]["size"], 60.0);
    // Taken 12 s after the build, when the flight to the slot is over. The whole camera object is
    // compared with it at the end, so a small drift in any field fails.
    const Json& before = states[7]["camera"];
    EXPECT_EQ(before["size"], 40.0);
    EXPECT_FALSE(before["isZooming"]);
    EXPECT_TRUE(states[8]["camera"]["isZooming"]) << "the tapped barrack holds the camera";
    EXPECT_EQ(states[8]["camera"]["size"], 20.0);
    EXPECT_EQ(states[9]["camera"], before) << "back to the exact position and size";
    EXPECT_EQ(states[9]["slots"][0]["kind"], "Archer");
}

TEST_F(SimScriptTest, OnAPhoneAFingerPansAndAPinchZooms) {
    ASSERT_EQ(RunScript(kNoIntro + "wait 3s\ndrag 540 960 540 1060\nstate\npinch 200 300\nstate\n"
                                   "pinch 300 100\nstate\n",
                        {"--mobile"}),
              0)
        << errors;
    const std::vector<Json> states = States();
    ASSERT_EQ(states.size(), 3u) << output;
    // The product is 3.4415, so z goes from -22 to about -25.4415. The start is written out here,
    // unlike in the drag test above, which takes it from the content.
    EXPECT_NEAR(states[0]["camera"]["position"][2].get<double>(),
                -22.0 - 100.0 * 0.573576 * 0.0015 * 40.0, 1e-3)
        << "100 px up at 0.0015 per pixel and unit of the size 40, along the ground";
    // The zoom level starts at 0.5, the middle between the sizes 20 and 60. Spreading the fingers
    // by 100 px takes off 0.2, that is 0.002 per pixel.
    EXPECT_NEAR(states[1]["camera"]["zoomLevel"].get<double>(), 0.3, 1e-3);
    // The size follows from the level: 20 + 0.3 * 40 = 32.
    EXPECT_NEAR(states[1]["camera"]["size"].get<double>(), 32.0, 1e-3);
    // Closing the fingers by 200 px adds 0.4 to the 0.3 left by the first pinch, so the second
    // goes on from where the first ended.
    EXPECT_NEAR(states[2]["camera"]["zoomLevel"].get<double>(), 0.7, 1e-3);
}

}  // namespace
