/*
 * Exercises the config's variant switches, threshold tables, level offsets and keyed lookups on
 * small hand-built data, without loading content. Setters take a version counted from 1 and make
 * one list entry the active variant, which later lookups then read. Derived data needs its
 * preparing call first: ApplyData for the reward thresholds, OnInit for the ally coin rules.
 * Missing data is expected to give a fallback value and a logged error, not a crash.
 */
#include "config/game_config.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

// Every variant carries its own number, in a name or a value such as 200 gold for the second, so a
// test can tell which one became active.
GameConfig ThreeVariants() {
    GameConfig config;
    config.name = "GameConfig";
    for (int v = 1; v <= 3; ++v) {
        OnlineGoldConfig gold;
        gold.gold = v * 100;
        config.listDefaultConfig.push_back(gold);
        EnemyBuildingLevelOffset offset;
        offset.enemyBuildingLevelOffset = v;
        config.listEnemyBuildingOffsetConfig.push_back(offset);
        BalanceConfig balance;
        balance.name = "Balance" + std::to_string(v);
        config.listBalanceConfig.push_back(balance);
        UnitCoinDropConfig enemy;
        enemy.name = "Enemy" + std::to_string(v);
        config.listEnemyDropCoinConfig.push_back(enemy);
        UnitCoinDropConfig ally;
        ally.name = "Ally" + std::to_string(v);
        config.listAllyDropCoinConfig.push_back(ally);
    }
    return config;
}

TEST(GameConfigVariants, SettersClampTheVersionIntoTheList) {
    const std::pair<int, int> cases[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {99, 3}};
    for (auto [version, expected] : cases) {
        // A fresh config for each case, so that a variant left active by the previous case cannot
        // satisfy the checks.
        GameConfig config = ThreeVariants();
        config.SetGoldOnlineConfig(version);
        config.SetEnemyBuildingOffsetConfig(version);
        config.SetBalanceConfig(version);
        // The two arguments differ wherever they can, to expose swapped lists: version 99 expects
        // enemy variant 3 but ally variant 1.
        config.SetDropCoinConfig(version, 4 - expected);
        EXPECT_EQ(config.goldOnlineConfig.gold, expected * 100) << version;
        EXPECT_EQ(config.enemyBuildingOffset.enemyBuildingLevelOffset, expected) << version;
        EXPECT_EQ(config.BalanceConfig->name, "Balance" + std::to_string(expected)) << version;
        EXPECT_EQ(config.enemyCoinDropConfig->name, "Enemy" + std::to_string(expected)) << version;
        EXPECT_EQ(config.allyDropCoinConfig->name, "Ally" + std::to_string(4 - expected))
            << version;
    }
}

TEST(GameConfigVariants, EmptyListsLogAndKeepTheActiveVariant) {
    Testing::LogCapture log;
    GameConfig config;
    config.name = "GameConfig";
    // A recognisable value that the failed switch must leave alone.
    config.goldOnlineConfig.gold = 7;
    config.SetGoldOnlineConfig(1);
    config.SetBalanceConfig(1);
    EXPECT_EQ(config.goldOnlineConfig.gold, 7);
    EXPECT_EQ(config.BalanceConfig, nullptr);
    EXPECT_EQ(config.GetUnitConfig(UnitType::Infantry, true, false, 1), nullptr);
    // Two switches on empty lists and one unit lookup without an active balance variant account
    // for the three errors.
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(GameConfigVariants, ProgressRewardFallsBackToTheFirst) {
    GameConfig config;
    config.progressRewardConfigV1.name = "V1";
    config.progressRewardConfigV2.name = "V2";
    config.progressRewardConfigV3.name = "V3";
    // Unlike the list setters, an unknown version is not clamped to the nearest: 4 gives V1, not
    // V3.
    const std::pair<int, const char*> cases[] = {{0, "V1"}, {1, "V1"}, {2, "V2"},
                                                 {3, "V3"}, {4, "V1"}, {-1, "V1"}};
    for (auto [version, expected] : cases)
        EXPECT_EQ(config.progressRewardConfig(version).name, expected) << version;
}

TEST(ProgressReward, ThresholdsRepeatTheLastStep) {
    ProgressRewardConfig reward;
    // Mixed blanks and a tab check that runs of white space count as one separator.
    reward.AlliesKilledString = "  5 10\t20 ";
    EXPECT_TRUE(reward.ApplyData());
    ASSERT_EQ(reward.AlliesKilled, (std::vector<int>{5, 10, 20}));
    // Steps count from 0, and those past the end keep the last threshold, so steps 3 and 40 both
    // need 20.
    const std::pair<int, int> cases[] = {{0, 5}, {1, 10}, {2, 20}, {3, 20}, {40, 20}};
    for (auto [step, needed] : cases) EXPECT_EQ(reward.AlliesKilledByLevel(step), needed) << step;
}

TEST(ProgressReward, BadTokensAndEmptyTablesAreLogged) {
    Testing::LogCapture log;
    ProgressRewardConfig reward;
    reward.name = "Reward";
    reward.AlliesKilledString = "5 x7 9";
    EXPECT_FALSE(reward.ApplyData());
    // The bad token is skipped and its neighbours are kept, even though ApplyData reports failure.
    EXPECT_EQ(reward.AlliesKilled, (std::vector<int>{5, 9}));
    reward.AlliesKilledString = "";
    reward.ApplyData();
    // The empty text has cleared the earlier 5 and 9. With no threshold left the answer is the
    // largest int, not 0, which any count would already meet.
    EXPECT_EQ(reward.AlliesKilledByLevel(0), std::numeric_limits<int>::max());
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(EnemyBuildingOffset, ShortAndLongStages) {
    EnemyBuildingLevelOffset offset;
    offset.listEnemyBuildingLevelOffset1 = {0, 1, 2, 3, 4};
    offset.listEnemyBuildingLevelOffset2 = {0, 1, 2};
    // Added once for each index beyond the end of the second list.
    offset.enemyBuildingLevelOffset = 3;
    const struct {
        int milestones;
        int index;
        int expected;
    } cases[] = {{5, 0, 0}, {5, 4, 4}, {8, 1, 1}, {8, 2, 2}, {8, 3, 5}, {8, 5, 11}, {6, 5, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(offset.LevelOffset(c.milestones, c.index), c.expected)
            << c.milestones << "/" << c.index;
}

TEST(EnemyBuildingOffset, IndexBeyondTheListIsLoggedAsZero) {
    Testing::LogCapture log;
    EnemyBuildingLevelOffset offset;
    offset.listEnemyBuildingLevelOffset1 = {0, 1};
    // Three milestones use the first list, which has no index 2 here. Short stages do not
    // extrapolate as long ones do.
    EXPECT_EQ(offset.LevelOffset(3, 2), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(GameConfigLookups, BarracksByKind) {
    Testing::LogCapture log;
    GameConfig config;
    BarrackConfig infantry;
    infantry.unitType = UnitType::Infantry;
    infantry.squadSize = {0, 3, 5};
    // The same kind twice: lookups still find an entry, and the duplicate adds a single error
    // although Infantry is looked up three times.
    config.listBarrackConfig = {infantry, infantry};
    ASSERT_NE(config.GetBarrackConfig(UnitType::Infantry), nullptr);
    EXPECT_EQ(config.GetBarrackConfig(UnitType::Infantry)->maxIndex(), 2);
    EXPECT_EQ(config.GetBarrackConfig(UnitType::Infantry)->maxSquadSize(), 5);
    EXPECT_EQ(config.GetBarrackConfig(UnitType::Cannon), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);  // the duplicate and the missing kind
}

TEST(GameConfigLookups, AllyCoinRuleByLevelRatio) {
    Testing::LogCapture log;
    GameConfig config;
    config.listAllyCoinVaro = {
        {UnitType::Infantry, 2, 5}, {UnitType::Archer, 1, 0}, {UnitType::Infantry, 9, 9}};
    config.OnInit();
    // The value is the base coin plus the level divided by the ratio, rounded down: Infantry at
    // level 14 gets 2 + 14 / 5 = 4. A ratio of 0 counts as 1, so Archer at level 3 gets 1 + 3 = 4.
    // A kind without a rule gets 0.
    const struct {
        UnitType type;
        int level;
        int expected;
    } cases[] = {{UnitType::Infantry, 1, 2},
                 {UnitType::Infantry, 5, 3},
                 {UnitType::Infantry, 14, 4},
                 {UnitType::Archer, 3, 4},
                 {UnitType::Tanker, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(config.GetAllyCoinVaroValue(c.type, c.level), c.expected) << EnumName(c.type);
    // The first of two rules for a kind wins.
    EXPECT_EQ(config.GetRatioLevel(UnitType::Infantry)->baseCoin, 2);
    // the duplicate, the zero ratio, the missing kind
    EXPECT_EQ(log.Errors().size(), 3u);
    // A second OnInit must drop the rules of the first, not add to them.
    config.listAllyCoinVaro.clear();
    config.OnInit();
    EXPECT_EQ(config.GetRatioLevel(UnitType::Infantry), nullptr);
}

}  // namespace
}  // namespace Varnel
