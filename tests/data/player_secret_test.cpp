/*
 * Checks how the player's save record changes and what each change sets off. The PlayerSecretTest
 * cases run in a scene: the record raises game events that an EventCounter hears through the
 * EventController, queues analytics in the pooled AnalyticsOutbox and books gold in the pooled
 * PlayLedger, and the tests read all three. The PlayerSecretRecord cases need no scene; they drive
 * a bare record, with a hand-moved clock where time matters. The pooled objects outlive a single
 * record, so a test that uses several records has to empty them in between.
 */
#include "data/player_secret.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/online_gold_config.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_behaviour.h"
#include "core/play_ledger.h"
#include "core/pool.h"
#include "tests/support/scene_fixture.h"

namespace Varnel {
namespace {

// Counts the events it hears.
class EventCounter : public GameBehaviour, public IController, public IEventListener {
public:
    std::vector<std::string> heard;
    void LocateController() override { Controllers::Add(this); }
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    // The name arrives as a view, so it is copied into a string that stays valid after the raise
    // has returned.
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        heard.emplace_back(gameEvent);
    }
};

class PlayerSecretTest : public Testing::SceneTest {
protected:
    PlayerSecretTest() {
        // The parent stays inactive until the controller and the listener below it are both in
        // place, so activation finds the pair complete.
        Engine::GameObject& events = MakeInactive("Events");
        events.AddComponent<EventController>();
        counter = &Make("Counter", &events).AddComponent<EventCounter>();
        events.SetActive(true);
    }
    // Reading does not drain the queue: events pile up until TakeAll, and a test can look at the
    // same entry repeatedly.
    const std::vector<QueuedAnalyticEvent>& Reported() const {
        return Pool::Get<AnalyticsOutbox>()->Pending();
    }
    // T must be the exact type that was stored. A missing name or another type throws and fails
    // the test instead of converting the value.
    template <class T>
    static T Param(const QueuedAnalyticEvent& event, const std::string& name) {
        return std::get<T>(event.params.at(name));
    }

    // Points at the component held by the Counter object; the fixture does not own it.
    EventCounter* counter = nullptr;
    PlayerSecret record;
};

TEST_F(PlayerSecretTest, AddGoldClampsCountsSpendingAndReportsWithASource) {
    struct Case {
        int start;
        int amount;
        const char* source;
        int gold;
        int used;
        const char* event;  // nullptr: nothing reported
        const char* amountParam;
        int reported;
        GoldSource booked;  // the ledger's kind for the change
    };
    using enum GoldSource;
    // The rows separate the balance from the amount asked for. Spending 500 out of 300 leaves 0,
    // yet 500 is counted as used and reported. A blank source still changes the gold but reports
    // nothing, and an amount of 0 with a source goes out as spending. The two last rows probe the
    // int range: 2147483000 added twice stops at 2147483647, and the magnitude of the smallest int
    // does not fit an int, so it is counted as 2147483647.
    const Case cases[] = {
        {300, -500, "x", 0, 500, "money_spent", "amount_spent", 500, Other},
        {300, 0, "x", 300, 0, "money_spent", "amount_spent", 0, Other},
        {300, 100, "  ", 400, 0, nullptr, nullptr, 0, Other},
        {300, 100, "", 400, 0, nullptr, nullptr, 0, Other},
        {300, 250, "ProgressReward", 550, 0, "money_earn", "amount_earn", 250, ProgressReward},
        {300, 750, "ProgressReward_Ads", 1050, 0, "money_earn", "amount_earn", 750, ProgressReward},
        {300, 40, "OfflineGold", 340, 0, "money_earn", "amount_earn", 40, Other},
        {300, -100, "BuildAllyBarrack", 200, 100, "money_spent", "amount_spent", 100, Purchase},
        {300, -100, "UpgradeAllyBarrack_Slot1", 200, 100, "money_spent", "amount_spent", 100,
         Purchase},
        {300, -100, "OnUpgradeUnit_Archer", 200, 100, "money_spent", "amount_spent", 100, Purchase},
        {300, -100, "UPGRADE_IDLE_GOLD", 200, 100, "money_spent", "amount_spent", 100, Purchase},
        {2147483000, 2147483000, "FreeGoldAds", 2147483647, 0, "money_earn", "amount_earn",
         2147483000, Other},
        {10, -2147483647 - 1, "x", 0, 2147483647, "money_spent", "amount_spent", 2147483647, Other},
    };
    for (const Case& c : cases) {
        PlayerSecret player;
        player.gold = c.start;
        PlayLedger& ledger = *Pool::Get<PlayLedger>();
        // Assigned in place, so the reference still names the pooled ledger. Without this and the
        // two clears below, bookings and events of earlier rows would be counted again.
        ledger = {};
        Pool::Get<AnalyticsOutbox>()->TakeAll();
        counter->heard.clear();
        player.AddGold(c.amount, c.source);
        const std::string label = std::to_string(c.amount) + " '" + c.source + "'";
        EXPECT_EQ(player.gold, c.gold) << label;
        EXPECT_EQ(player.goldLevelUsed, c.used) << label;
        // The ledger books what really reached the balance, not the request: -300 for the 500
        // spent out of 300, and 647 for the row that hits the upper limit.
        EXPECT_EQ(ledger.Gold(c.booked), int64_t{c.gold} - c.start) << label;
        // The update event is raised exactly once for each row, even if the amount is 0 or the
        // source is blank.
        EXPECT_EQ(counter->heard, std::vector<std::string>{"GamePlay.UPDATE_GOLD"}) << label;
        if (!c.event) {
            EXPECT_TRUE(Reported().empty()) << label;
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below index the first entry and must not
        // run on an empty queue.
        ASSERT_EQ(Reported().size(), 1u) << label;
        EXPECT_EQ(Reported()[0].name, c.event) << label;
        EXPECT_EQ(Param<int>(Reported()[0], c.amountParam), c.reported) << label;
    }
}

TEST_F(PlayerSecretTest, GoldEventsCarryTheRecordAtTheMomentOfThePush) {
    record.currentStage = 3;
    record.levelTracking = 5;
    record.currentGate = 2;
    record.numberWaveAllyUnitGate = 4;
    record.numberWaveAllyUnitFromStartGame = 7;
    // Each pair is a level and a unit number. The second slot has level 0 and does not count as a
    // barrack, hence one barrack with a highest level of 3 below.
    record.listAllyBuilding = {{3, 2}, {0, 1}};
    record.SetLevelUnit(UnitType::Archer, true, 6);
    record.gold = 1000;
    record.AddGold(-200, "BuildAllyBarrack");
    record.currentStage = 9;  // after the push: not seen by the event

    // The outbox is not emptied in this test, so it relies on starting with nothing queued.
    ASSERT_EQ(Reported().size(), 1u);
    const QueuedAnalyticEvent& spent = Reported()[0];
    EXPECT_EQ(spent.value, 1.0f);
    // The whole set is compared, so a parameter added to the event fails here just as a missing or
    // changed one does.
    const AnalyticParams expected = {{"stage", 3},
                                     {"level", 5},
                                     {"ally_barrack_numb", 1},
                                     {"ally_unit_highest_level", 6},
                                     {"ally_barrack_highest_level", 3},
                                     {"current_gate", 2},
                                     {"count_wave_unit", 4},
                                     {"count_wave_unit_total", 7},
                                     {"amount_spent", 200},
                                     {"goal_spent", std::string("BuildAllyBarrack")}};
    EXPECT_EQ(spent.params, expected);
}

// Of 25 waves, the 10th and the 20th report; the five left over send nothing, while the three wave
// counters run on to 25 without restarting at a report.
TEST_F(PlayerSecretTest, EveryTenthWaveOfTheStageReportsIdleMoney) {
    record.goldIdleEarnedOnLevel = 77;
    for (int wave = 1; wave <= 25; ++wave) record.AddWaveAllyUnit();
    EXPECT_EQ(record.numberWaveAllyUnit, 25);
    EXPECT_EQ(record.numberWaveAllyUnitGate, 25);
    EXPECT_EQ(record.numberWaveAllyUnitFromStartGame, 25);
    ASSERT_EQ(Reported().size(), 2u);
    EXPECT_EQ(Reported()[0].name, "idle_money_earn");
    EXPECT_EQ(Param<int>(Reported()[0], "amount_earn"), 77);
    EXPECT_EQ(Param<int>(Reported()[0], "count_wave_unit_total"), 10);
    EXPECT_EQ(Param<int>(Reported()[1], "count_wave_unit_total"), 20);
}

// The refresh is requested on each toggle, when switching off as well as on.
TEST_F(PlayerSecretTest, UpgradeX10TogglesAndAsksForARefresh) {
    record.UpgradeX10ChangeStatus();
    EXPECT_TRUE(record.isUpgradeX10On);
    record.UpgradeX10ChangeStatus();
    EXPECT_FALSE(record.isUpgradeX10On);
    EXPECT_EQ(counter->heard,
              (std::vector<std::string>{"GamePlay.UI_UPDATE_INFO", "GamePlay.UI_UPDATE_INFO"}));
}

TEST(PlayerSecretRecord, RatingIsOfferedAtLevelsThreeSixAndNineOnceEach) {
    PlayerSecret record;
    std::vector<int> offered;
    for (int level = 1; level <= 15; ++level) {
        record.level = level;
        if (record.IsAllowShowRate()) offered.push_back(level);
    }
    // Multiples of three stop counting after 9: levels 12 and 15 are passed in the loop without an
    // offer.
    EXPECT_EQ(offered, (std::vector<int>{3, 6, 9}));
    record.level = 6;
    // There are two separate ways to shut the offer off: an entry in the list rules out that
    // level, and haveAlreadyRate rules out level 9, which is not pushed here.
    record.ListLevelShowRate().push_back(6);
    EXPECT_FALSE(record.IsAllowShowRate());
    record.level = 9;
    record.haveAlreadyRate = true;
    EXPECT_FALSE(record.IsAllowShowRate());
}

TEST(PlayerSecretRecord, DeadAlliesTextFollowsTheOrderOfFirstLoss) {
    PlayerSecret record;
    EXPECT_EQ(record.numberDeadAllies(), "");
    record.OnNewGame();
    EXPECT_EQ(record.numberDeadAllies(), "");
    for (UnitType type :
         {UnitType::Infantry, UnitType::Archer, UnitType::Infantry, UnitType::Infantry}) {
        record.LogDeadAlly(type);
    }
    // Infantry falls first and keeps the first place while its count grows to 3. The text ends in
    // a comma, and a record without losses gives an empty text, not a zero count.
    EXPECT_EQ(record.numberDeadAllies(), "Infantry:3,Archer:1,");
    record.numberDeadEnemy = 8;
    record.OnNewGame();
    EXPECT_EQ(record.numberDeadAllies(), "");
    EXPECT_EQ(record.numberDeadEnemy, 0);
}

TEST(PlayerSecretRecord, LastPlayTimeNeverMovesBackwards) {
    Engine::ManualClock clock;
    PlayerSecret record;
    EXPECT_EQ(record.GetLastPlayDateTime(clock), DateTime::LocalNow(clock));  // never saved
    record.SaveLastPlayTime(clock);
    EXPECT_EQ(record.lastPlayTime, "01/01/2026 12:00:00");
    EXPECT_EQ(record.lastTickPlayTime, 639'028'656'000'000'000);
    // A full copy, so that later saves can be compared with the state before the clock was
    // changed.
    const PlayerSecret saved = record;

    clock.JumpWall(-3600.0);  // the device clock set back an hour
    // A save at an earlier time is ignored as a whole: both the ticks and the text keep their old
    // values, so the two cannot drift apart.
    record.SaveLastPlayTime(clock);
    EXPECT_EQ(record.lastTickPlayTime, saved.lastTickPlayTime);
    EXPECT_EQ(record.lastPlayTime, saved.lastPlayTime);

    // Undoes the hour and adds 61.5 seconds, which makes it 12:01:01.5 before the offset. The two
    // hours of offset turn that into 14:01:01, as the text drops the half second.
    clock.JumpWall(3600.0 + 61.5);
    clock.SetUtcOffset(std::chrono::hours(2));
    record.SaveLastPlayTime(clock);
    EXPECT_EQ(record.lastPlayTime, "01/01/2026 14:01:01");
    // Both times are local, so the changed offset counts as elapsed time: 2 * 3600 + 61.5 seconds,
    // cut to 7261.
    EXPECT_EQ(WholeSecondsBetween({saved.lastTickPlayTime}, record.GetLastPlayDateTime(clock)),
              7261);
}

TEST(PlayerSecretRecord, LevelIsCompleteWhenTheFirstStructureOfTheLastMilestoneFell) {
    PlayerSecret record;
    EXPECT_FALSE(record.IsLevelComplete());
    // The first values are 0, 2, 2 and 1, so the last milestone is 2 and the entry at index 1 is
    // its first structure. The list is not in milestone order, and neither the second entry with 2
    // nor the final entry decides the result. With an empty list the level is not complete.
    record.SetupNewStage({}, {EnemyBuildingData(0, 1, 50, 0), EnemyBuildingData(2, 1, 80, 0),
                              EnemyBuildingData(2, 1, 0, 1), EnemyBuildingData(1, 1, 0, 0)});
    EXPECT_FALSE(record.IsLevelComplete());
    record.UpdateEnemyBuildingStatus(1, true);
    EXPECT_TRUE(record.IsLevelComplete());
    // Takes the first way of completing the level back, so that the hit points reaching 0 are
    // shown to be enough by themselves.
    record.UpdateEnemyBuildingStatus(1, false);
    record.UpdateEnemyBuildingHP(1, 0);
    EXPECT_TRUE(record.IsLevelComplete());
}

TEST(PlayerSecretRecord, BuildingOperationsOutsideTheListDoNothing) {
    PlayerSecret record;
    record.SetupNewStage({{1, 1}, {0, 0}}, {EnemyBuildingData(0, 3, 40, 0)});
    // One below the range, one just past the end of the two ally slots, and one far outside.
    for (int index : {-1, 2, 1000}) {
        EXPECT_EQ(record.AllyBarrackAddLevel(index), 0) << index;
        record.AllyBarrackChangeUnit(index, 4);
        record.UpdateEnemyBuildingLevel(index, 9);
        record.UpdateEnemyBuildingHP(index, 9);
        record.UpdateEnemyBuildingStatus(index, true);
    }
    EXPECT_EQ(record.listAllyBuilding, (std::vector<AllyBuildingData>{{1, 1}, {0, 0}}));
    EXPECT_EQ(record.listEnemyBuilding[0], EnemyBuildingData(0, 3, 40, 0));
    // Inside the list the call returns the new level, here 0 + 1, so the 0 returned above can only
    // mean that nothing was raised.
    EXPECT_EQ(record.AllyBarrackAddLevel(1), 1);
    record.AllyBarrackChangeUnit(1, 3);
    EXPECT_EQ(record.listAllyBuilding[1], AllyBuildingData(1, 3));
}

TEST(PlayerSecretRecord, UnitKindsAreMadeOnFirstUseAndOffsetsFollowTheBalanceVersion) {
    PlayerSecret record;
    // Asking for a kind the record does not hold yet gives level 1, and that alone does not unlock
    // it.
    EXPECT_EQ(record.GetLevelUnit(UnitType::Tanker, true), 1);
    EXPECT_FALSE(record.IsUnitUnlocked(UnitType::Tanker));
    // Adds to the level instead of setting it: 1 + 9 makes the 10 found below.
    record.UpgradeUnit(UnitType::Tanker, 9);
    record.SetLevelUnit(UnitType::Archer, true, 4);
    EXPECT_EQ(record.GetAllyUnitHighestLevel(), 10);
    EXPECT_TRUE(record.dictEnemyUnit.empty());
    EXPECT_EQ(record.GetUnitLevelOffset(UnitType::Sniper), 0);

    // With version 3 the offset is the level less one, 9 for level 10 and 3 for level 4. Version 1
    // brings it back to 0.
    record.SetAllUnitLevelOffset(3);
    EXPECT_EQ(record.GetUnitLevelOffset(UnitType::Tanker), 9);
    EXPECT_EQ(record.GetUnitLevelOffset(UnitType::Archer), 3);
    record.SetAllUnitLevelOffset(1);
    EXPECT_EQ(record.GetUnitLevelOffset(UnitType::Tanker), 0);

    record.listAllyBuilding = {{2, 3}, {0, 2}, {1, 2}};  // Tanker, empty Archer slot, Archer
    // The argument lists slot indices, and the result is the level of the unit, not of the
    // barrack. Slots 1 and 2 give 4 because the empty slot is skipped, slots 0 and 2 give the
    // Tanker's 10, and an empty slot alone gives 0.
    EXPECT_EQ(record.GetAllyUnitHighestLevelSpawning(std::vector<int>{1, 2}), 4);
    EXPECT_EQ(record.GetAllyUnitHighestLevelSpawning(std::vector<int>{0, 2}), 10);
    EXPECT_EQ(record.GetAllyUnitHighestLevelSpawning(std::vector<int>{1}), 0);
    record.ResetLevelAllUnit();
    EXPECT_EQ(record.GetAllyUnitHighestLevel(), 1);
}

TEST(PlayerSecretRecord, FirstSetupGivesTheStartingGoldOnceAndForcesANewStage) {
    PlayerSecret record;
    record.currentStage = 0;
    record.SetupDefaultValue(OnlineGoldConfig{.gold = 150, .goldIdleOnline = 20});
    EXPECT_EQ(record.gold, 150);
    EXPECT_EQ(record.goldIdleOnline, 20);
    EXPECT_TRUE(record.IsUnitUnlocked(UnitType::Infantry));
    EXPECT_TRUE(record.IsNewStage());
    EXPECT_FALSE(record.isFirstOpen);
    // The first call has cleared isFirstOpen, and this second configuration must not touch the
    // gold the player already has.
    record.SetupDefaultValue(OnlineGoldConfig{.gold = 999, .goldIdleOnline = 99});
    EXPECT_EQ(record.gold, 150);
}

TEST(PlayerSecretRecord, ResetAllDataKeepsSettingsRatingRewardAndSession) {
    PlayerSecret record;
    record.session = 4;
    record.level = 20;
    record.gold = 5000;
    record.isSoundOn = true;
    record.haveAlreadyRate = true;
    record.progressRewardLevel = 3;
    record.levelIdleGold = 7;
    record.currentStage = 5;
    record.oldStage = 5;
    record.SetLevelUnit(UnitType::Archer, true, 9);
    record.listAllyBuilding = {{2, 1}};
    record.ResetAllData();
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.gold, 0);
    EXPECT_EQ(record.lastPlayTime, "");
    EXPECT_TRUE(record.isFirstOpen);
    // Both stages stood at 5; the old one ends one lower.
    EXPECT_EQ(record.oldStage, 4);
    EXPECT_TRUE(record.dictAllyUnit.empty());
    EXPECT_TRUE(record.listAllyBuilding.empty());
    EXPECT_EQ(record.session, 4);
    EXPECT_TRUE(record.isSoundOn);
    EXPECT_TRUE(record.haveAlreadyRate);
    EXPECT_EQ(record.progressRewardLevel, 3);
    EXPECT_EQ(record.levelIdleGold, 7);
}

}  // namespace
}  // namespace Varnel
