/*
 * Runs DataController in a small scene and checks what happens to the player record across starts,
 * saves, pauses, quits and damaged entries, and how much gold time away earns. The fixture owns
 * the clock, the log and the platform store, while each GameRun builds a scene over them and is
 * destroyed to end the session, so a second Start reads what the first one stored. Time moves only
 * when a test advances the clock, which makes save counts and offline seconds exact. Runs share
 * static state that GameRun resets, so two of them must not be alive together.
 */
#include "data/data_controller.h"

#include <limits>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "config/game_config.h"
#include "core/controllers.h"
#include "core/empty_controller.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/json_module.h"
#include "data/player_secret.h"
#include "data/prefs_module.h"
#include "data/secure_prefs_module.h"
#include "data/storage_services.h"
#include "data/stored_keys.h"
#include "engine/application.h"
#include "engine/frame_loop.h"
#include "engine/memory_stored_settings.h"
#include "engine/scene.h"
#include "tests/data/security_prefs_fixture.h"
#include "tests/support/scene_fixture.h"

namespace Varnel {
namespace {

// Stands in for the services controller: the two stores over one platform store, and a count
// of the saves of the services record.
class StorageServicesDouble : public Engine::Behaviour, public IStorageServices {
public:
    // Must be set before the first call that reaches Bound, which dereferences it.
    Engine::MemoryStoredSettings* store = nullptr;
    // Counts calls of SaveData only; a value written directly through DataSecure leaves it
    // unchanged.
    int saveCount = 0;

    IDataService& DataNormal() override { return *Bound().plain; }
    IDataService& DataSecure() override { return *Bound().secure; }
    void SaveData() override {
        ++saveCount;
        Bound().plain->Save();
        Bound().secure->Save();
    }

private:
    struct Stores {
        std::unique_ptr<PrefsModule> plain;
        std::unique_ptr<SecurePrefsModule> secure;
    };
    // Builds the modules on first use, because store is assigned after the component has been
    // added to the scene. Both are made together, so testing plain is enough.
    Stores& Bound() {
        if (!stores_.plain) {
            stores_.plain = std::make_unique<PrefsModule>(*store, json_);
            stores_.secure = std::make_unique<SecurePrefsModule>(*store, json_, TestDef());
        }
        return stores_;
    }
    // Declared before stores_, so it is destroyed after the modules that were built with it.
    JsonModule json_;
    Stores stores_;
};

// One run of the game: a scene with the event controller, the services and the save controller.
// The platform store outlives it, so a later run is the next start.
struct GameRun {
    GameRun(const Engine::Clock& clock, Engine::MemoryStoredSettings& store, OfflineIdleHooks hooks)
        : scene(clock), loop(scene) {
        Testing::ResetGameStatics();
        Engine::GameObject& events = scene.CreateObject("Events");
        // The parent stays inactive while the components are added, so that nothing starts before
        // the store, the configuration and the hooks are in place. SetActive(true) below then
        // starts them all up; a value set after that would come too late.
        events.SetActive(false);
        events.AddComponent<EventController>();
        services = &scene.CreateObject("Services", &events).AddComponent<StorageServicesDouble>();
        services->store = &store;
        data = &scene.CreateObject("Data", &events).AddComponent<DataController>();
        scene.CreateObject("Empty", &events).AddComponent<EmptyController>();
        data->m_GameConfig = std::make_shared<GameConfig>();
        data->SetOfflineIdleHooks(std::move(hooks));
        events.SetActive(true);
    }
    // The body runs before the members are destroyed, so the static state is cleared while the
    // scene still exists. Nothing here pauses or quits the loop, so dropping a GameRun without
    // either acts as a killed process.
    ~GameRun() { Testing::ResetGameStatics(); }

    // Dereferences the pooled record, so it may be called only once start-up has published one.
    PlayerSecret& Record() const { return *Pool::Get<PlayerSecret>(); }

    // The scene is declared before the loop because the loop is constructed from it; members are
    // initialised in this order.
    Engine::Scene scene;
    Engine::FrameLoop loop;
    StorageServicesDouble* services = nullptr;
    DataController* data = nullptr;
};

// The application information is global, so the constructor sets version 2.0.0 for every test and
// the destructor empties it again. Tests that need another version call SetInfo before Start,
// since the record takes its lastVersion at start-up.
class DataControllerTest : public ::testing::Test {
protected:
    DataControllerTest() {
        Engine::ApplicationInfo info;
        info.version = "2.0.0";
        Engine::Application::SetInfo(info);
    }
    ~DataControllerTest() override { Engine::Application::SetInfo({}); }

    // The hooks capture the fixture, not the run, so rateUpdates and granted go on growing over
    // several runs; a test that counts per run has to clear them itself.
    std::unique_ptr<GameRun> Start() {
        return std::make_unique<GameRun>(
            clock, store,
            OfflineIdleHooks{
                .updateGoldPerMinute =
                    [this] {
                        ++rateUpdates;
                        return goldPerMinute;
                    },
                .onGranted = [this](const OfflineIdleResult& result) { granted.push_back(result); },
            });
    }
    // The clock moves before the frame runs, so a frame already sees its own time: Frames(game, 3,
    // 1.0f) runs frames at 1, 2 and 3 s.
    void Frames(GameRun& game, int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            game.loop.RunFrame();
        }
    }
    // A stored record as the next start would read it.
    std::optional<PlayerSecret> Stored() const {
        // Reading goes through a copy, so looking at the stored record cannot change the store
        // under test. The result is empty when there is no record to read.
        Engine::MemoryStoredSettings copy = store;
        const JsonModule json;
        const SecurePrefsModule secure(copy, json, TestDef());
        return json.FromJson<PlayerSecret>(secure.GetString(DataController::PLAYER_DATA_KEY, {}));
    }

    // The platform store's name of the protected "PlayerData" entry.
    std::string EntryName() {
        const JsonModule json;
        return SecurePrefsModule(store, json, TestDef())
            .Security()
            .EntryName(DataController::PLAYER_DATA_KEY);
    }
    // Writes through the protecting module, so the entry passes its check and only the content of
    // the text is on trial.
    void StoreRecordText(std::string_view text) {
        const JsonModule json;
        SecurePrefsModule(store, json, TestDef()).SetString(DataController::PLAYER_DATA_KEY, text);
    }
    // An empty store but for the record's text; the entry as stored, the log cleared.
    std::string StoreOnly(std::string_view text) {
        // Also removes entries kept aside by an earlier case, which would otherwise satisfy the
        // next case's check for the kept key.
        store.DeleteAll();
        StoreRecordText(text);
        log.Clear();
        return store.GetString(EntryName());
    }

    Testing::LogCapture log;
    Engine::ManualClock clock;
    Engine::MemoryStoredSettings store;
    int goldPerMinute = 198;
    int rateUpdates = 0;
    std::vector<OfflineIdleResult> granted;
};

TEST_F(DataControllerTest, StartUpPublishesTheConfigurationAndLoadsAFreshRecord) {
    auto game = Start();
    EXPECT_EQ(Controllers::Get<DataController>(), game->data);
    EXPECT_EQ(Pool::Get<GameConfig>(), game->data->m_GameConfig.get());
    EXPECT_EQ(game->Record().session, 1);
    EXPECT_TRUE(game->Record().IsFirstTime());
    EXPECT_EQ(game->Record().lastVersion, "2.0.0");
    EXPECT_EQ(game->Record().level, 1);
    EXPECT_TRUE(log.Contains("Application.version 2.0.0"));
    // A missing record is not a rejected one, so the index of kept entries must not appear.
    EXPECT_FALSE(store.HasKey(std::string(StoredKeys::REJECTED_PLAYER_DATA_INDEX)));
    // Start-up alone writes nothing through SaveData; the fresh record lives in memory until the
    // first save.
    EXPECT_EQ(game->services->saveCount, 0);
    Frames(*game, 3);
    EXPECT_EQ(log.Count("event none"), 1u);  // "NONE" raised once, at the first start
}

// Builds the scene by hand because GameRun supplies a configuration. With m_GameConfig left null,
// activation has to fill it and publish that same object.
TEST_F(DataControllerTest, WithoutAConfigurationTheContentFolderIsPublished) {
    Testing::ResetGameStatics();
    Engine::Scene scene(clock);
    Engine::GameObject& events = scene.CreateObject("Events");
    events.SetActive(false);
    events.AddComponent<EventController>();
    scene.CreateObject("Services", &events).AddComponent<StorageServicesDouble>().store = &store;
    auto& data = scene.CreateObject("Data", &events).AddComponent<DataController>();
    events.SetActive(true);
    ASSERT_TRUE(data.m_GameConfig);
    EXPECT_EQ(Pool::Get<GameConfig>(), data.m_GameConfig.get());
    EXPECT_FALSE(Pool::Get<GameConfig>()->listBalanceConfig.empty());
    Testing::ResetGameStatics();
}

TEST_F(DataControllerTest, WithoutServicesInTheSceneStartUpStops) {
    // The scene is built inside the statement, so the activation that stops the program happens in
    // the child process of the death test and the test process goes on.
    EXPECT_DEATH(
        {
            Engine::Scene scene(clock);
            Engine::GameObject& events = scene.CreateObject("Events");
            events.SetActive(false);
            events.AddComponent<EventController>();
            scene.CreateObject("Data", &events).AddComponent<DataController>().m_GameConfig =
                std::make_shared<GameConfig>();
            events.SetActive(true);
        },
        "DataController needs the services controller in the scene");
}

TEST_F(DataControllerTest, TheRecordSurvivesARestartAndCountsSessions) {
    {
        auto game = Start();
        game->Record().AddGold(750, "");
        game->Record().SetLevelUnit(UnitType::Archer, true, 5);
        // This save is what the next run finds; the end of the block destroys the run without
        // saving. The session was stored as 1, and loading raises it to 2.
        EventController::RaiseEvent(EventList::SAVE_DATA);
    }
    auto game = Start();
    EXPECT_EQ(game->Record().session, 2);
    EXPECT_FALSE(game->Record().IsFirstTime());
    EXPECT_EQ(game->Record().gold, 750);
    EXPECT_EQ(game->Record().GetLevelUnit(UnitType::Archer, true), 5);
}

TEST_F(DataControllerTest, SaveDataSavesAtOnceAndOnceMoreAtTheEndOfTheFrame) {
    auto game = Start();
    Frames(*game, 1);
    EventController::RaiseEvent(EventList::SAVE_DATA);
    EXPECT_EQ(game->services->saveCount, 1);
    ASSERT_TRUE(Stored());
    EventController::RaiseEvent(EventList::SAVE_DATA);
    EventController::RaiseEvent(EventList::SAVE_DATA);
    EXPECT_EQ(game->services->saveCount, 3);  // never held back by the guard
    game->Record().gold = 42;                 // after the last request, before the frame ends
    // Three requests leave a single follow-up save, so the count goes from 3 to 4. It writes the
    // record as it stands at the end of the frame, hence gold 42, and the later frames show that
    // no request is left over.
    Frames(*game, 1);
    EXPECT_EQ(game->services->saveCount, 4);
    EXPECT_EQ(Stored()->gold, 42);
    Frames(*game, 3);
    EXPECT_EQ(game->services->saveCount, 4);
}

// The start counts as a save for the five-second guard. The pauses come 3 s and 3 + 2.5 = 5.5 s
// after it, then 4 s after the save at 5.5 s, so only the middle one saves. Quit ignores the
// guard. Resuming does not move the clock, so no time away builds up in between.
TEST_F(DataControllerTest, PauseSavesOnlyFiveSecondsAfterTheLastSaveAndQuitAlwaysSaves) {
    auto game = Start();
    Frames(*game, 1, 3.0f);
    game->loop.SetPaused(true);  // 3 s after start
    EXPECT_EQ(game->services->saveCount, 0);
    EXPECT_FALSE(Stored());
    game->loop.SetPaused(false);

    Frames(*game, 1, 2.5f);
    game->loop.SetPaused(true);  // 5.5 s after start
    EXPECT_EQ(game->services->saveCount, 1);
    EXPECT_TRUE(Stored());
    game->loop.SetPaused(false);

    Frames(*game, 1, 4.0f);
    game->loop.SetPaused(true);  // 4 s after that save
    EXPECT_EQ(game->services->saveCount, 1);
    game->loop.SetPaused(false);
    game->Record().AddGold(77, "");
    game->loop.Quit();  // still 4 s after that save
    EXPECT_EQ(game->services->saveCount, 2);
    EXPECT_EQ(Stored()->gold, 77);
}

TEST_F(DataControllerTest, GoldEarnedThreeSecondsAfterASaveSurvivesAQuit) {
    {
        auto game = Start();
        Frames(*game, 1, 10.0f);
        EventController::RaiseEvent(EventList::SAVE_DATA);
        // The first of these frames also carries out the follow-up save of the request above,
        // before the gold is earned. The quit then falls inside the five seconds in which a pause
        // would not save, so 640 survives only through quit's own save.
        Frames(*game, 3, 1.0f);
        game->Record().AddGold(640, "");
        game->loop.Quit();
    }
    auto game = Start();
    EXPECT_EQ(game->Record().gold, 640);
}

TEST_F(DataControllerTest, AutosaveKeepsWhatASessionKilledLaterHadEarned) {
    int goldAtThirtySeconds = 0;
    {
        auto game = Start();  // the build setting's autosave, every 30 s
        // Gold is added after each frame, so the save in frame 30 holds 29 x 10 = 290. By second
        // 35 the record in memory has 350, and the kill loses the last 60.
        for (int second = 1; second <= 35; ++second) {
            Frames(*game, 1, 1.0f);
            if (second == 30) {
                EXPECT_EQ(game->services->saveCount, 1);
                goldAtThirtySeconds = game->Record().gold;
            } else if (second < 30) {
                EXPECT_EQ(game->services->saveCount, 0) << second << " s";
            }
            game->Record().AddGold(10, "");
        }
        EXPECT_EQ(game->services->saveCount, 1);
    }  // killed: no pause, no quit
    EXPECT_EQ(goldAtThirtySeconds, 290);
    auto game = Start();
    EXPECT_EQ(game->Record().gold, 290);
}

TEST_F(DataControllerTest, AutosaveCountsOnlyUnpausedTimeAndCanBeSwitchedOff) {
    {
        auto game = Start();
        // Zero switches autosave off: 100 s pass without a save.
        game->data->SetAutosaveSeconds(0.0f);
        Frames(*game, 100, 1.0f);
        EXPECT_EQ(game->services->saveCount, 0);
    }
    auto game = Start();
    game->data->SetAutosaveSeconds(20.0f);
    Frames(*game, 10, 1.0f);
    game->loop.SetPaused(true);  // saves: 10 s after start
    ASSERT_EQ(game->services->saveCount, 1);
    // Exactly 60 s away is still too short for offline gold, so the resume below adds no save of
    // its own that would upset the counts.
    Frames(*game, 60, 1.0f);  // the loop runs on in the background
    game->loop.SetPaused(false);
    // The count starts again at the save made by the pause: 19 unpaused seconds are not enough,
    // and the 20th brings save 2. Neither the 10 s before the pause nor the 60 s during it are
    // included.
    Frames(*game, 19, 1.0f);
    EXPECT_EQ(game->services->saveCount, 1);
    Frames(*game, 1, 1.0f);
    EXPECT_EQ(game->services->saveCount, 2);
    Frames(*game, 20, 1.0f);
    EXPECT_EQ(game->services->saveCount, 3);
}

TEST_F(DataControllerTest, ACheatResetStopsEverySave) {
    auto game = Start();
    // Ten seconds put the pause below past the five-second guard, so only the reset flag can be
    // what holds that save back.
    Frames(*game, 1, 10.0f);
    Pool::Get<Game>()->isDebugReset = true;
    EventController::RaiseEvent(EventList::SAVE_DATA);
    game->loop.SetPaused(true);
    Frames(*game, 2, 10.0f);
    game->loop.Quit();
    EXPECT_EQ(game->services->saveCount, 0);
    EXPECT_FALSE(Stored());
}

TEST_F(DataControllerTest, ATamperedRecordLoadsFreshAndIsKeptForSupport) {
    std::string entryName;
    {
        auto game = Start();
        game->Record().AddGold(900, "");
        EventController::RaiseEvent(EventList::SAVE_DATA);
        // The cast reaches Security(), which IDataService does not offer. A reference cast throws
        // if the service is of another type.
        const auto& secure = dynamic_cast<const SecurePrefsModule&>(game->services->DataSecure());
        entryName = secure.Security().EntryName(DataController::PLAYER_DATA_KEY);
    }
    std::string entry = store.GetString(entryName);
    ASSERT_GT(entry.size(), 10u);
    // Swaps one character in the middle for one that is sure to differ, keeping the length, so the
    // entry is still there but no longer passes its check.
    entry[entry.size() / 2] = entry[entry.size() / 2] == 'A' ? 'B' : 'A';
    store.SetString(entryName, entry);
    log.Clear();

    auto game = Start();
    EXPECT_EQ(game->Record().gold, 0);
    // Session 1 and not 2 shows that nothing of the damaged record was carried over.
    EXPECT_EQ(game->Record().session, 1);
    const std::string kept = "PlayerData.rejected.20260101T120000Z";  // the clock's UTC start
    EXPECT_EQ(store.GetString(kept), entry);
    EXPECT_TRUE(log.Contains(
        "DataController: the stored \"PlayerData\" failed its check or is no record; starting a "
        "fresh record; the stored entry is kept under \"PlayerData.rejected.20260101T120000Z\""));

    EventController::RaiseEvent(EventList::SAVE_DATA);  // the fresh record replaces the entry
    EXPECT_EQ(Stored()->session, 1);
    EXPECT_EQ(store.GetString(kept), entry);
}

TEST_F(DataControllerTest, EveryRejectedRecordIsKeptUnderItsOwnKey) {
    std::vector<std::string> entries;
    // The second pass begins with a start over whatever the first one left. The index below holds
    // two keys in all, so that start must not add another.
    for (int run = 0; run < 2; ++run) {  // both within one second
        {
            auto game = Start();
            game->Record().AddGold(100 + run, "");
            EventController::RaiseEvent(EventList::SAVE_DATA);
        }
        entries.push_back(store.GetString(EntryName()));
        // Cutting off the last 8 characters makes the entry fail its check. The start on the next
        // line rejects it during start-up, and its run is destroyed at once.
        store.SetString(EntryName(), entries.back().substr(0, entries.back().size() - 8));
        Start();
    }
    // Gold of 100 and 101 makes the two entries differ, so the checks below can tell which one
    // lies under which key.
    ASSERT_NE(entries[0], entries[1]);
    EXPECT_EQ(store.GetString("PlayerData.rejected.20260101T120000Z"),
              entries[0].substr(0, entries[0].size() - 8));
    // The clock has not moved, so both rejections get the same time stamp and the second key takes
    // the suffix -2 instead of overwriting the first.
    EXPECT_EQ(store.GetString("PlayerData.rejected.20260101T120000Z-2"),
              entries[1].substr(0, entries[1].size() - 8));
    EXPECT_EQ(
        store.GetString(std::string(StoredKeys::REJECTED_PLAYER_DATA_INDEX)),
        R"(["PlayerData.rejected.20260101T120000Z","PlayerData.rejected.20260101T120000Z-2"])");
}

TEST_F(DataControllerTest, ARecordWithMembersThatDoNotReadIsKeptAsideAndClamped) {
    struct Case {
        const char* record;
        int gold;
        const char* memberLine;  // null: the record reads whole and nothing is kept aside
    };
    // The limits are tried from both sides: 2147483648 is one too many for an int and is clamped,
    // while 2147483647 fits and leaves nothing aside. A value that is no number falls back to the
    // default 0 instead of a limit.
    const Case cases[] = {
        {R"({"gold":"lots","level":7})", 0,
         "PlayerSecret: member \"gold\" is not a whole number; keeping its default"},
        {R"({"gold":1e30,"level":7})", 2147483647,
         "PlayerSecret: member \"gold\" is out of range (1e+30); clamped to 2147483647"},
        {R"({"gold":2147483648,"level":7})", 2147483647,
         "PlayerSecret: member \"gold\" is out of range (2147483648); clamped to 2147483647"},
        {R"({"gold":-1e30,"level":7})", -2147483647 - 1,
         "PlayerSecret: member \"gold\" is out of range (-1e+30); clamped to -2147483648"},
        {R"({"gold":2147483647,"level":7})", 2147483647, nullptr},
    };
    const std::string kept = "PlayerData.rejected.20260101T120000Z";
    for (const Case& c : cases) {
        // This is the protected text as it lies in the store, not the JSON; the kept copy has to
        // equal it character for character.
        const std::string entry = StoreOnly(c.record);
        auto game = Start();
        EXPECT_EQ(game->Record().gold, c.gold) << c.record;
        EXPECT_EQ(game->Record().level, 7) << c.record;
        EXPECT_EQ(store.HasKey(kept), c.memberLine != nullptr) << c.record;
        if (!c.memberLine) continue;
        EXPECT_TRUE(log.Contains(c.memberLine)) << c.record;
        EXPECT_EQ(store.GetString(kept), entry) << c.record;
        EXPECT_TRUE(
            log.Contains("the stored \"PlayerData\" has 1 member(s) that did not read as "
                         "stored (see above); loading the rest; the stored entry is kept "
                         "under \"PlayerData.rejected.20260101T120000Z\""))
            << c.record;
        // Saving replaces the record's own entry with the clamped values, so the original survives
        // only if the kept copy is left alone.
        EventController::RaiseEvent(EventList::SAVE_DATA);
        EXPECT_EQ(store.GetString(kept), entry) << c.record;
    }
}

// A newer version's members would be gone after the next save: the entry is kept aside first.
TEST_F(DataControllerTest, ARecordWithMembersThisVersionDoesNotKnowIsKeptAside) {
    struct Case {
        const char* record;
        const char* unknown;  // null: every member is known and nothing is kept aside
    };
    // The log names an unknown member by its path, with an index inside a list and the key inside
    // a dictionary. An older lastVersion alone is no reason to keep the entry.
    const Case cases[] = {
        {R"({"gold":1520,"level":7,"color":"red"})", "color"},
        {R"({"gold":1520,"level":7,"listAllyBuilding":[{"level":2,"skin":3}]})",
         "listAllyBuilding[0].skin"},
        {R"({"gold":1520,"level":7,"dictAllyUnit":{"Infantry":{"type":1,"level":2,"shiny":true}}})",
         "dictAllyUnit.Infantry.shiny"},
        {R"({"gold":1520,"level":7,"lastVersion":"1.9.0"})", nullptr},
    };
    const std::string kept = "PlayerData.rejected.20260101T120000Z";
    for (const Case& c : cases) {
        const std::string entry = StoreOnly(c.record);
        auto game = Start();
        EXPECT_EQ(game->Record().gold, 1520) << c.record;
        EXPECT_EQ(game->Record().level, 7) << c.record;
        EXPECT_EQ(store.HasKey(kept), c.unknown != nullptr) << c.record;
        if (!c.unknown) continue;
        EXPECT_EQ(store.GetString(kept), entry) << c.record;
        EXPECT_TRUE(log.Contains(
            fmt::format("the stored \"PlayerData\" has 1 member(s) this version does not know "
                        "({}), which the next save leaves out; the stored entry is kept under "
                        "\"PlayerData.rejected.20260101T120000Z\"",
                        c.unknown)))
            << c.record;
    }
}

TEST_F(DataControllerTest, TheSessionCountStopsAtItsMaximum) {
    // One more session would overflow an int, so the count has to stay where it is, both at this
    // start and after a save and another start.
    StoreRecordText(R"({"session":2147483647})");
    {
        auto game = Start();
        EXPECT_EQ(game->Record().session, 2147483647);
        EventController::RaiseEvent(EventList::SAVE_DATA);
    }
    EXPECT_EQ(Stored()->session, 2147483647);
    EXPECT_EQ(Start()->Record().session, 2147483647);
}

TEST_F(DataControllerTest, AnEntryStoredEmptyOnPurposeIsNotKeptAsRejected) {
    {
        auto game = Start();
        // Stores an empty text under the record's key. The next start treats it as having no
        // record: session 1 and no index of rejected entries.
        game->services->DataSecure().SetString(DataController::PLAYER_DATA_KEY, "");
    }
    auto game = Start();
    EXPECT_EQ(game->Record().session, 1);
    EXPECT_FALSE(store.HasKey(std::string(StoredKeys::REJECTED_PLAYER_DATA_INDEX)));
}

TEST_F(DataControllerTest, RecordsOfVersionOneThreeZeroResetOnceWhereTheAbTestRan) {
    // The flag goes straight into the platform store as a plain int, before the first run.
    store.SetInt(std::string(DataController::RESET_AB_TEST_KEY), 1);
    Engine::ApplicationInfo old;
    old.version = "1.3.0";
    Engine::Application::SetInfo(old);
    {
        auto game = Start();
        game->Record().AddGold(5000, "");
        game->Record().level = 14;
        EventController::RaiseEvent(EventList::SAVE_DATA);
    }
    Engine::ApplicationInfo current;
    current.version = "2.0.0";
    Engine::Application::SetInfo(current);
    log.Clear();
    {
        auto game = Start();
        EXPECT_TRUE(log.Contains("Reset Data"));
        EXPECT_EQ(game->Record().gold, 0);
        EXPECT_EQ(game->Record().level, 1);
        // The reset clears gold and level but carries the session count on: 1 under version 1.3.0,
        // now 2, and 3 at the next start.
        EXPECT_EQ(game->Record().session, 2);
        EXPECT_EQ(game->Record().lastVersion, "2.0.0");
        game->Record().AddGold(300, "");
        // Stores the reset record with lastVersion 2.0.0, so the next start loads a record of the
        // current version and keeps its 300 gold.
        EventController::RaiseEvent(EventList::SAVE_DATA);
    }
    log.Clear();
    auto game = Start();
    EXPECT_FALSE(log.Contains("Reset Data"));
    EXPECT_EQ(game->Record().gold, 300);
    EXPECT_EQ(game->Record().session, 3);
}

TEST_F(DataControllerTest, WithoutTheAbTestAnOldRecordIsKept) {
    Engine::ApplicationInfo old;
    old.version = "1.3.0";
    Engine::Application::SetInfo(old);
    {
        auto game = Start();
        game->Record().AddGold(5000, "");
        EventController::RaiseEvent(EventList::SAVE_DATA);
    }
    // The running version differs from the record's 1.3.0, as in the test above; only the missing
    // flag keeps the 5000 gold.
    Engine::Application::SetInfo({});
    auto game = Start();
    EXPECT_FALSE(log.Contains("Reset Data"));
    EXPECT_EQ(game->Record().gold, 5000);
}

TEST_F(DataControllerTest, OfflineGoldFollowsTheTimeAway) {
    struct Case {
        double secondsAway;
        int elapsed;  // 0: nothing granted
    };
    // Time away must exceed 60 s, so 60 gives nothing and 61 counts in full. Five hours are 18000
    // s and are cut to 7200.
    const Case cases[] = {{30.0, 0}, {60.0, 0}, {61.0, 61}, {5.0 * 3600.0, 7200}};
    for (const Case& c : cases) {
        granted.clear();
        auto game = Start();
        Frames(*game, 1, 10.0f);
        game->loop.SetPaused(true);  // saves the last play time
        const int savesBefore = game->services->saveCount;
        clock.Advance(c.secondsAway);
        game->loop.SetPaused(false);
        const std::string label = std::to_string(c.secondsAway) + " s away";
        if (c.elapsed == 0) {
            EXPECT_TRUE(granted.empty()) << label;
            EXPECT_FALSE(game->data->LastOfflineIdle()) << label;
            EXPECT_EQ(game->services->saveCount, savesBefore) << label;
            continue;
        }
        ASSERT_EQ(granted.size(), 1u) << label;
        // The rate is per minute and 7/10 of it is paid, hence 7/600 per second, rounded down: 61
        // x 198 x 7 = 84546, and divided by 600 that is 140. Multiplying first keeps the fraction
        // from being lost early.
        const int gold = c.elapsed * goldPerMinute * 7 / 600;
        EXPECT_EQ(granted[0].elapsedSeconds, c.elapsed) << label;
        EXPECT_EQ(granted[0].gold, gold) << label;
        EXPECT_FLOAT_EQ(granted[0].timeBarFill, c.elapsed / 7200.0f) << label;
        EXPECT_EQ(game->data->LastOfflineIdle()->gold, gold) << label;
        // A grant saves once by itself, while a resume without one saves nothing.
        EXPECT_EQ(game->services->saveCount, savesBefore + 1) << label;
    }
    EXPECT_EQ(DataController::OfflineGold(61, 198), 140);
    EXPECT_EQ(DataController::OfflineGold(7200, 198), 16632);
    EXPECT_EQ(DataController::OfflineGold(7200, 85), 7140) << "the rate shown x time x 0.7";
}

TEST_F(DataControllerTest, OfflineGoldIsCheckedOnlyOutsideAWonLevel) {
    auto game = Start();
    Frames(*game, 1, 10.0f);
    game->loop.SetPaused(true);
    clock.Advance(600.0);
    Pool::Get<Game>()->SetGameState(GameState::Win);
    game->loop.SetPaused(false);
    EXPECT_TRUE(granted.empty());
    // In a won level the rate is not even asked for, so the check ends before the hook is called.
    EXPECT_EQ(rateUpdates, 0);

    // The last save is 600 s old, so this pause saves the play time anew. The grant below
    // therefore counts 600 s, not the 1200 s since the first pause.
    game->loop.SetPaused(true);
    clock.Advance(600.0);
    Pool::Get<Game>()->isHaveOfflineProgress = true;
    Pool::Get<Game>()->SetGameState(GameState::Playing);
    game->loop.SetPaused(false);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].elapsedSeconds, 600);
    EXPECT_TRUE(granted[0].isHaveOfflineProgress);
}

TEST_F(DataControllerTest, AClockSetBackGrantsNothing) {
    auto game = Start();
    Frames(*game, 1, 10.0f);
    game->loop.SetPaused(true);
    // The wall clock ends 7100 s before the pause, although 100 s really pass. Those 100 s are
    // more than the 60 s limit, so a grant would show that the wall clock was not what counted.
    clock.JumpWall(-7200.0);
    clock.Advance(100.0);
    game->loop.SetPaused(false);
    EXPECT_TRUE(granted.empty());
}

TEST(DataControllerGold, HugeRatesStayInsideTheGoldRange) {
    // The exact result would be 84 times the largest int, so the product needs a wider type and
    // the result a limit. A negative rate gives 0 and takes no gold away.
    EXPECT_EQ(DataController::OfflineGold(7200, std::numeric_limits<int>::max()),
              PlayerSecret::MAX_GOLD);
    EXPECT_EQ(DataController::OfflineGold(7200, 0), 0);
    EXPECT_EQ(DataController::OfflineGold(61, -5), 0);
}

}  // namespace
}  // namespace Varnel
