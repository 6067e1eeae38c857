// The developer panel's actions on the shipped game scene: each entry with its inputs, and what
// it leaves in the records, the stored settings and the log.

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "core/controllers.h"
#include "core/pool.h"
#include "data/data_controller.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/stored_keys.h"
#include "devtools/cheat_code.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/stored_settings.h"
#include "services/controller/services_controller.h"
#include "services/platform/local_ad_network.h"
#include "services/revenue/service_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace {

using Varnel::UnitType;
using VarnelModules::CheatCode;

// Declared ahead because ActionCase's check takes the fixture, while the fixture's RunCase takes
// an ActionCase.
class DevPanelActionsTest;

// One row of the action table: the entries to press in order, each with the values for its inputs,
// and then the check. RunCase steps no frame between the presses or before the check, so a row
// sees what the presses did at once.
struct ActionCase {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::string>>> presses;
    std::function<void(DevPanelActionsTest&)> check;
};

// Runs the shipped game on a manual clock and presses panel entries by their text. Start must come
// before the accessors, which dereference what they look up without a check. The members are
// public because the table's checks reach them through a reference to the fixture, from outside
// its own methods.
class DevPanelActionsTest : public ::testing::Test {
public:
    // The log filter and the quit request belong to the process, not to the session. The debug log
    // action and the resets change them, so they are put back here for the tests that follow.
    ~DevPanelActionsTest() override {
        session.reset();
        Engine::Logger::Instance().SetFilter(Engine::LogType::Exception);
        Engine::Application::ClearQuit();
    }

    // Can be called more than once in a test: a second call with the same dataDir acts as a
    // restart of the game on what the first run stored.
    void Start(std::filesystem::path dataDir = {}) {
        // make_unique builds the new session before the assignment would destroy the old one.
        // Without this reset two sessions would exist at once, while the panel, the pool and the
        // controllers are reached through static accessors.
        session.reset();
        Engine::Application::ClearQuit();
        SessionDef def;
        def.contentDir = Engine::DefaultContentDir();
        def.dataDir = std::move(dataDir);
        session = std::make_unique<GameSession>(clock, def);
        // Load answers with an error text, or with nothing when the scene was loaded.
        ASSERT_EQ(session->Load(), std::nullopt);
        Run(120);
        // Past the level's intro: the level is being played.
        for (int i = 0; i < 1200 && GameRecord().gameState != Varnel::GameState::Playing; ++i) {
            // At most 1200 more frames, which are 20 seconds of the manual clock, so a level that
            // never starts cannot hang the test.
            Run(1);
        }
        // Cheat() dereferences this pointer unchecked in everything that follows.
        ASSERT_NE(CheatCode::Current(), nullptr);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, by a fixed 1/60 second, so the result does not
            // depend on the speed of the machine: Run(120) is always two seconds of game time.
            clock.Advance(1.0 / 60.0);
            session->RunFrame();
        }
    }
    CheatCode& Cheat() { return *CheatCode::Current(); }
    // Sets the open state directly, without going through the password.
    void Open() { Cheat().SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowCheatCode); }
    // Presses the entry with the inputs; false when there is no such entry.
    bool Press(const std::string& text, const std::vector<std::string>& inputs = {}) {
        // The text is the one shown now. An entry that renames itself must be asked for by its new
        // name: after "Toggle NoAds" it is found as "NoAds: True".
        CheatCode::CheatCodeParam* entry = Cheat().GetCheatCodeParam(text);
        if (!entry) return false;
        // Inputs not given keep the value the entry already holds, and values beyond the entry's
        // inputs are ignored.
        for (size_t i = 0; i < inputs.size() && i < entry->inputParams.size(); ++i) {
            entry->inputParams[i].value = inputs[i];
        }
        Cheat().Press(*entry);
        return true;
    }
    // Looked up at every call, so after another Start a test reads the record of the new session
    // and not one it kept from the old.
    Varnel::PlayerSecret& Record() { return *Varnel::Pool::Get<Varnel::PlayerSecret>(); }
    Varnel::Game& GameRecord() { return *Varnel::Pool::Get<Varnel::Game>(); }
    Varnel::ServicesController& Controller() {
        return *Varnel::Controllers::Get<Varnel::ServicesController>();
    }
    Varnel::ServiceData& Services() { return Controller().GetServiceData(); }
    Engine::StoredSettings& Store() { return *Engine::Application::Store(); }

    // Every row gets a session of its own, so rows do not build on each other and can stand in any
    // order. The trace puts the row's name on each failure.
    void RunCase(const ActionCase& c) {
        SCOPED_TRACE(c.name);
        Start();
        // Taken before the presses: the gold rows compare against it, so they need not know what a
        // new player starts with.
        startGold = Record().gold;
        for (const auto& [text, inputs] : c.presses) {
            EXPECT_TRUE(Press(text, inputs)) << "no entry \"" << text << "\"";
        }
        c.check(*this);
    }

    // Members are destroyed in reverse order, so the log capture and the clock outlive the session
    // that uses them.
    Testing::LogCapture log;
    Engine::ManualClock clock;
    std::unique_ptr<GameSession> session;
    int startGold = 0;
};

// The list is compared whole and in order, so adding, renaming or moving an entry needs a change
// here too.
TEST_F(DevPanelActionsTest, TheEntriesStandInTheirOrder) {
    Start();
    std::vector<std::string> texts;
    for (const CheatCode::Entry& entry : Cheat().Entries()) texts.push_back(entry->buttonText);
    // The panel's own first, the game's after them; the game's resets replace the panel's.
    const std::vector<std::string> expected{
        "Show Reporter",
        "Show FPS",
        "Toggle Debug Log",
        "Time Scale",
        "Force Crash!!!!!",
        "Create Exception!!!!!",
        "Applovin Verbose Log: 0",
        "Set count inter ad",
        "Set count reward ad",
        "Applovin MAX Mediation Debugger",
        "Adjust Sandbox: 0",
        "Set Rev all ad",
        "AB_20210518",
        "RESET Player Data!!!!!",
        "RESET Player Data but same AB test",
        "Set LEVEL_WIN",
        "Set LEVEL_LOSE",
        "Toggle NoAds",
        "Add Gold",
        "Set Level",
        "Current Stage",
        "Set Infantry Level",
        "Set Tanker Level",
        "Set Archer Level",
        "Set Sniper Level",
        "Unlock All Unit",
        "Set Change Theme Time",
    };
    EXPECT_EQ(texts, expected);
    // The values the inputs hold before anyone types. The 600 of the theme time is also the upper
    // end of its range, as the rows below show.
    EXPECT_EQ(Cheat().GetCheatCodeParam("Add Gold")->inputParams[0].value, "10000");
    EXPECT_EQ(Cheat().GetCheatCodeParam("Set Level")->inputParams[0].value, "4");
    EXPECT_EQ(Cheat().GetCheatCodeParam("Set Sniper Level")->inputParams[0].value, "200");
    EXPECT_EQ(Cheat().GetCheatCodeParam("Time Scale")->inputParams[0].value, "2");
    EXPECT_EQ(Cheat().GetCheatCodeParam("Set Change Theme Time")->inputParams[0].value, "600");
}

// A new player draws the first test, not the newest of the list: its groups are offered all the
// same, and a choice applies that test's own variant.
TEST_F(DevPanelActionsTest, EveryGroupOfTheCurrentTestCanBeChosen) {
    Start();
    CheatCode::CheatCodeParam* groups = Cheat().GetCheatCodeParam("AB_20210518");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->dropdownParam.options,
              (std::vector<std::string>{"AB_20210518_v1", "AB_20210518_v2"}));
    // The dropdown counts from 0 and the balance version from 1: option 0 goes with version 1 and
    // option 1 with version 2. The store holds the option's index, not the version.
    EXPECT_EQ(groups->dropdownParam.value, 0);
    EXPECT_EQ(GameRecord().balanceVersion, 1);
    Open();
    EXPECT_TRUE(Cheat().ChooseOption(*groups, 1));
    EXPECT_EQ(GameRecord().balanceVersion, 2);
    // The default of -1 tells a missing key from a stored 0. The tests below use it for the same
    // reason.
    EXPECT_EQ(Store().GetInt("AB_20210518", -1), 1);
    // Going back shows that a later choice replaces an earlier one, in the record and in the
    // store.
    EXPECT_TRUE(Cheat().ChooseOption(*groups, 0));
    EXPECT_EQ(GameRecord().balanceVersion, 1);
    EXPECT_EQ(Store().GetInt("AB_20210518", -1), 0);
}

// One row for each action or group of actions. Where an action toggles something, the check
// presses again under the new text, so both directions and the renaming are covered.
TEST_F(DevPanelActionsTest, EveryActionLeavesItsMark) {
    using T = DevPanelActionsTest;
    const ActionCase cases[] = {
        {"win",
         {{"Set LEVEL_WIN", {}}},
         [](T& t) {
             EXPECT_EQ(t.GameRecord().gameState, Varnel::GameState::Win);
             // A new player is on level 1, and the win moves the record on at once.
             EXPECT_EQ(t.Record().level, 2);
         }},
        {"loss: nothing handles it",
         {{"Set LEVEL_LOSE", {}}},
         [](T& t) {
             EXPECT_EQ(t.GameRecord().gameState, Varnel::GameState::Playing);
             EXPECT_EQ(t.Record().level, 1);
         }},
        {"no ads on and off",
         {{"Toggle NoAds", {}}},
         [](T& t) {
             const Varnel::LocalAdNetwork* network = t.Controller().AdNetwork();
             ASSERT_NE(network, nullptr);
             EXPECT_TRUE(t.Services().isNoAds);
             EXPECT_TRUE(t.Services().isNoAdsReward);
             // The banner is asked of the ad network itself, so the flags alone are not enough:
             // switching ads off must take the banner down and switching them on must bring it
             // back.
             EXPECT_FALSE(network->IsBannerShowing());
             ASSERT_TRUE(t.Press("NoAds: True"));
             EXPECT_FALSE(t.Services().isNoAds);
             EXPECT_FALSE(t.Services().isNoAdsReward);
             EXPECT_TRUE(network->IsBannerShowing());
             EXPECT_NE(t.Cheat().GetCheatCodeParam("NoAds: False"), nullptr);
         }},
        {"the mediation's ad units",
         {{"Applovin MAX Mediation Debugger", {}}},
         [](T& t) { EXPECT_TRUE(t.Cheat().IsMediationDebuggerShown()); }},
        {"gold",
         {{"Add Gold", {"10000"}}},
         [](T& t) { EXPECT_EQ(t.Record().gold, t.startGold + 10000); }},
        {"gold that is no number",
         {{"Add Gold", {"12abc"}}, {"Add Gold", {"nan"}}},
         [](T& t) {
             // "12abc" must be refused whole, not read as 12. Each refused press logs one failure,
             // hence the count of two.
             EXPECT_EQ(t.Record().gold, t.startGold);
             EXPECT_EQ(t.log.Count("\"Add Gold\" failed"), 2u);
         }},
        {"level 4", {{"Set Level", {"4"}}}, [](T& t) { EXPECT_EQ(t.Record().level, 4); }},
        {"level 1",
         {{"Set Level", {"1"}}},
         [](T& t) {
             // Setting a level also ends the current one as a win, yet the record must stand at
             // the level asked for, where a plain win would have moved it to 2.
             EXPECT_EQ(t.Record().level, 1);
             EXPECT_EQ(t.GameRecord().gameState, Varnel::GameState::Win);
         }},
        {"level 4 over the win screen, which takes no second win",
         {{"Set LEVEL_WIN", {}}, {"Set Level", {"4"}}},
         [](T& t) {
             // The first press leaves the record on level 2 with the game already won. The second
             // must still reach 4, though no further win can take place.
             EXPECT_EQ(t.Record().level, 4);
             EXPECT_EQ(t.GameRecord().gameState, Varnel::GameState::Win);
         }},
        {"level 0 is level 1",
         {{"Set Level", {"0"}}},
         [](T& t) { EXPECT_EQ(t.Record().level, 1); }},
        {"unit levels",
         {{"Set Infantry Level", {"200"}},
          {"Set Tanker Level", {"7"}},
          {"Set Archer Level", {"8"}},
          {"Set Sniper Level", {"9"}}},
         [](T& t) {
             // Four different values, so an entry that wrote to the wrong unit would show.
             EXPECT_EQ(t.Record().GetLevelUnit(UnitType::Infantry, true), 200);
             EXPECT_EQ(t.Record().GetLevelUnit(UnitType::Tanker, true), 7);
             EXPECT_EQ(t.Record().GetLevelUnit(UnitType::Archer, true), 8);
             EXPECT_EQ(t.Record().GetLevelUnit(UnitType::Sniper, true), 9);
         }},
        {"every kind unlocked, None not added",
         {{"Unlock All Unit", {}}},
         [](T& t) {
             for (const UnitType kind : Varnel::kAllUnitTypes) {
                 EXPECT_TRUE(t.Record().IsUnitUnlocked(kind)) << Varnel::EnumName(kind);
             }
             // Find answers null for a kind the dictionary does not hold.
             EXPECT_EQ(t.Record().dictAllyUnit.Find(UnitType::None), nullptr);
         }},
        {"theme time below the range",
         {{"Set Change Theme Time", {"5"}}},
         [](T& t) { EXPECT_EQ(t.GameRecord().changeThemeTime, 20.0f); }},
        {"theme time above the range",
         {{"Set Change Theme Time", {"1000"}}},
         [](T& t) { EXPECT_EQ(t.GameRecord().changeThemeTime, 600.0f); }},
        {"time scale",
         {{"Time Scale", {"4"}}},
         [](T& t) { EXPECT_EQ(t.session->GetScene().GetTime().TimeScale(), 4.0f); }},
        {"debug log off and on",
         {{"Toggle Debug Log", {}}},
         [](T& t) {
             // The switch acts on the logger and is stored as well, 0 for off and 1 for on. On
             // means the filter Exception, the same value the fixture's destructor puts back.
             EXPECT_EQ(Engine::Logger::Instance().Filter(), Engine::LogType::Warning);
             EXPECT_EQ(t.Store().GetInt(Varnel::StoredKeys::LOG_SWITCH_KEY, -1), 0);
             ASSERT_TRUE(t.Press("Debug Log: disabled"));
             EXPECT_EQ(Engine::Logger::Instance().Filter(), Engine::LogType::Exception);
             EXPECT_EQ(t.Store().GetInt(Varnel::StoredKeys::LOG_SWITCH_KEY, -1), 1);
             EXPECT_NE(t.Cheat().GetCheatCodeParam("Debug Log: enabled"), nullptr);
         }},
        {"ad switches",
         {{"Applovin Verbose Log: 0", {}}, {"Adjust Sandbox: 0", {}}},
         [](T& t) {
             // These texts end in the current value: pressing the one with 0 stores 1 and renames
             // it to end in 1, and pressing that stores 0 again. The two switches do not affect
             // each other.
             EXPECT_EQ(t.Store().GetInt(CheatCode::APPLOVIN_VERBOSE_LOGGING, -1), 1);
             EXPECT_EQ(t.Store().GetInt(Varnel::StoredKeys::ADJUST_SANDBOX, -1), 1);
             ASSERT_TRUE(t.Press("Applovin Verbose Log: 1"));
             EXPECT_EQ(t.Store().GetInt(CheatCode::APPLOVIN_VERBOSE_LOGGING, -1), 0);
             EXPECT_NE(t.Cheat().GetCheatCodeParam("Adjust Sandbox: 1"), nullptr);
         }},
        {"ad counts and revenue",
         {{"Set count inter ad", {"7"}},
          {"Set count reward ad", {"3"}},
          {"Set Rev all ad", {"1.5"}}},
         [](T& t) {
             // The counts land in the settings under the key of their analytics event, the revenue
             // in the services record. 1.5 has an exact float value, so comparing for equality
             // holds.
             EXPECT_EQ(t.Store().GetInt(Varnel::StoredKeys::EventCountKey("show_full_ad"), -1), 7);
             EXPECT_EQ(t.Store().GetInt(Varnel::StoredKeys::EventCountKey("show_reward_ad"), -1),
                       3);
             EXPECT_EQ(t.Services().revTotalAd, 1.5f);
         }},
        {"frame rate display",
         {{"Show FPS", {}}},
         [](T& t) {
             EXPECT_TRUE(t.Cheat().IsFpsShown());
             ASSERT_TRUE(t.Press("Hide FPS"));
             EXPECT_FALSE(t.Cheat().IsFpsShown());
         }},
        {"log viewer",
         {},
         [](T& t) {
             // Opened first, so that the Hide at the end proves the press closed the panel to
             // uncover the viewer.
             t.Open();
             ASSERT_TRUE(t.Press("Show Reporter"));
             EXPECT_TRUE(t.Cheat().IsReporterShown());
             EXPECT_EQ(t.Cheat().showCheatCodeState(), CheatCode::ShowCheatCodeState::Hide);
         }},
        {"record fields, current stage and the analytics of opening",
         {},
         [](T& t) {
             // Analytics events show up in the captured log: asking for the password and opening
             // the panel must each leave their own.
             t.Cheat().SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowPasswordInput);
             EXPECT_TRUE(t.log.Contains("open_cheat"));
             t.Cheat().SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowCheatCode);
             EXPECT_TRUE(t.log.Contains("unlock_cheat"));
             const Varnel::GamePlayGroup* group = Varnel::Pool::Get<Varnel::GamePlayGroup>();
             ASSERT_NE(group->curStage, nullptr);
             EXPECT_EQ(t.Cheat().GetCheatCodeParam("Current Stage")->inputParams[0].value,
                       group->curStage->GetGameObject().Name());
             const bool shown = t.GameRecord().isDisplayHP;  // as the A/B group set it
             // The entry's text contains the field's value, so it has to be built from the value
             // read just before.
             ASSERT_TRUE(t.Press(std::string("Game/isDisplayHP: ") + (shown ? "True" : "False")));
             EXPECT_EQ(t.GameRecord().isDisplayHP, !shown);
             ASSERT_TRUE(t.Press("Game/changeThemeTime", {"45"}));
             EXPECT_EQ(t.GameRecord().changeThemeTime, 45.0f);
             ASSERT_TRUE(t.Press("PlayerSecret/gold", {"77"}));
             EXPECT_EQ(t.Record().gold, 77);
             // Text that is no number leaves the field as it was.
             ASSERT_TRUE(t.Press("PlayerSecret/level", {"x"}));
             EXPECT_EQ(t.Record().level, 1);
         }},
    };
    for (const ActionCase& c : cases) RunCase(c);
}

TEST_F(DevPanelActionsTest, ArrowKeysStepLevelsOnlyOnceTheCodeWasAccepted) {
    Start();
    // High enough that Left has a level to step down to, which makes an unwanted step visible.
    Record().level = 3;
    Engine::Input& input = session->GetScene().GetInput();
    // The key is down for one frame and up for the next, so two calls in a row count as two
    // strokes.
    const auto press = [&](Engine::KeyCode key) {
        input.PressKey(key);
        Run(1);
        input.ReleaseKey(key);
        Run(1);
    };
    press(Engine::KeyCode::Left);
    EXPECT_EQ(Record().level, 3) << "a player's arrow key changes nothing";

    Cheat().SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowPasswordInput);
    // The panel supplies the password it expects, and a frame runs before the answer is looked at.
    Cheat().SetPasswordText(Cheat().GetOTPPassword());
    Run(1);
    ASSERT_TRUE(Cheat().HaveInputPassword());
    // The panel is closed again: from here the keys depend on the accepted code, not on an open
    // panel.
    Cheat().SetCheatCodeState(CheatCode::ShowCheatCodeState::Hide);
    press(Engine::KeyCode::Left);
    EXPECT_EQ(Record().level, 2);
    Record().level = 1;
    press(Engine::KeyCode::Left);
    EXPECT_EQ(Record().level, 1) << "the first level restarts";
    // The state is set by hand, without a win's step of the level. Right must then begin a new
    // game while the record stays on level 1.
    GameRecord().gameState = Varnel::GameState::Win;
    press(Engine::KeyCode::Right);
    EXPECT_EQ(Record().level, 1);
    EXPECT_NE(GameRecord().gameState, Varnel::GameState::Win) << "a new game began";
}

TEST_F(DevPanelActionsTest, ResetsLeaveAnEmptyStoreOrAnEmptySaveForTheRestart) {
    for (const bool keepAbTests : {false, true}) {
        SCOPED_TRACE(keepAbTests ? "same A/B test" : "everything");
        // One folder for both runs of a pass and a new one for the next pass, so the second reset
        // starts from nothing.
        Testing::TempDir data;
        Start(data.Root());
        // Leaves marks in several places before the reset: consent and test group in the settings,
        // then revenue in the services record and gold in the save.
        Store().SetInt(Varnel::StoredKeys::IS_ACCEPT_CONSENT, 1);
        Store().SetInt("AB_TEST_GROUP", 2);
        ASSERT_TRUE(Press("Set Rev all ad", {"2.5"}));
        ASSERT_TRUE(Press("Add Gold", {"5000"}));
        // Saved now, so that the reset has stored data to remove and not just values in memory.
        Varnel::Controllers::Get<Varnel::DataController>()->SaveData(false);
        ASSERT_TRUE(
            Press(keepAbTests ? "RESET Player Data but same AB test" : "RESET Player Data!!!!!"));
        EXPECT_TRUE(Engine::Application::QuitRequested());
        session->Quit();  // the quit's saves must not write anything back
        // The full reset drops the key, the one that keeps the A/B test leaves it.
        EXPECT_EQ(Store().HasKey(Varnel::StoredKeys::IS_ACCEPT_CONSENT), keepAbTests)
            << "consent is asked again after the whole store went";

        // The restart on the same folder, which also clears the quit request the reset made.
        Start(data.Root());
        EXPECT_EQ(Record().session, 1) << "a fresh save record";
        // What a new player starts with is not fixed here, just that the 5000 added before the
        // reset are gone.
        EXPECT_LT(Record().gold, 5000);
        EXPECT_EQ(Store().GetInt("AB_TEST_GROUP", -1), keepAbTests ? 2 : -1);
        // Near: the new run's banner has paid a fraction of a cent since.
        EXPECT_NEAR(Services().revTotalAd, keepAbTests ? 2.5f : 0.0f, 0.01f);
        // The session is a member and would outlive this pass's folder, so it has to end before
        // the folder goes.
        session.reset();
    }
}

TEST_F(DevPanelActionsTest, ForcedCrashesEndTheProcess) {
    // In this style the child process runs the test program anew up to the expected crash, rather
    // than going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // AddressSanitizer normally handles a segfault itself and exits with a code of its own, which
    // KilledBySignal would not accept. The variable is set before the children start, since they
    // inherit it.
    const Testing::ScopedEnvironment signals{"ASAN_OPTIONS",
                                             Testing::SanitizerOptionsKeepingSignals()};
    // In the order of the dropdown: a row's index is also the option's index. A failed check ends
    // with the same signal as an abort, so the option's text is what tells the two apart.
    const struct {
        const char* option;
        int signal;
    } kinds[] = {{"Abort", SIGABRT}, {"Segfault", SIGSEGV}, {"FailedCheck", SIGABRT}};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kinds[kind].option);
        // The game starts inside the statement, so it runs and dies in the child. A missing entry,
        // an option at another place or a choice that does not crash all reach the exit(0), which
        // is no signal and fails the test.
        EXPECT_EXIT(
            {
                Start();
                CheatCode::CheatCodeParam* crash = Cheat().GetCheatCodeParam("Force Crash!!!!!");
                if (crash &&
                    crash->dropdownParam.options[static_cast<size_t>(kind)] == kinds[kind].option) {
                    Cheat().ChooseOption(*crash, kind);
                }
                std::exit(0);
            },
            ::testing::KilledBySignal(kinds[kind].signal), "");
    }
}

}  // namespace
