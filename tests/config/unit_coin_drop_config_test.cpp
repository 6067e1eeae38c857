/*
 * Checks how a coin drop table is searched and how a row's chance is rolled. The lookups filter by
 * team first and then, for enemies, by building type, with the first matching row winning. The
 * roll tests seed the shared generator themselves, so their results do not depend on what ran
 * before.
 */
#include "config/unit_coin_drop_config.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

using Param = UnitCoinDropConfig::Param;

// The chance defaults to 1, so lookup tests need to state just the fields they search by.
Param Drop(UnitTeam team, EnemyBuildingType building, int coins, float chance = 1.0f) {
    Param param;
    param.unitTeam = team;
    param.buildingType = building;
    param.coinNumber = coins;
    param.coinPercentage = chance;
    return param;
}

// The enemy row in front shows that the search goes by team and not by position; a table without
// an ally row gives null.
TEST(CoinDropTable, AllyRowIsTheFirstAllyRow) {
    UnitCoinDropConfig table;
    table.listData = {Drop(UnitTeam::Enemy, EnemyBuildingType::None, 1),
                      Drop(UnitTeam::Ally, EnemyBuildingType::None, 2),
                      Drop(UnitTeam::Ally, EnemyBuildingType::None, 3)};
    ASSERT_NE(table.AllyDropConfig(), nullptr);
    EXPECT_EQ(table.AllyDropConfig()->coinNumber, 2);
    UnitCoinDropConfig enemyOnly;
    enemyOnly.listData = {Drop(UnitTeam::Enemy, EnemyBuildingType::None, 1)};
    EXPECT_EQ(enemyOnly.AllyDropConfig(), nullptr);
}

// The ally Tower row with 9 coins must not hide the enemy Tower row with 3.
TEST(CoinDropTable, EnemyRowsByStructureKind) {
    Testing::LogCapture log;
    UnitCoinDropConfig table;
    table.name = "EnemyCoinDrop";
    table.listData = {Drop(UnitTeam::Enemy, EnemyBuildingType::Gate, 5),
                      Drop(UnitTeam::Ally, EnemyBuildingType::Tower, 9),
                      Drop(UnitTeam::Enemy, EnemyBuildingType::Gate, 6),
                      Drop(UnitTeam::Enemy, EnemyBuildingType::Tower, 3)};
    EXPECT_EQ(table.GetEnemyDropConfig(EnemyBuildingType::Gate)->coinNumber, 5);
    EXPECT_EQ(table.GetEnemyDropConfig(EnemyBuildingType::Tower)->coinNumber, 3);
    EXPECT_EQ(table.GetEnemyDropConfig(EnemyBuildingType::None), nullptr);  // soldiers drop nothing
    // Three lookups but one error: the duplicate is not reported again on each call.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "EnemyCoinDrop: duplicate buildingType Gate in EnemyDropConfig, first row kept");
}

TEST(CoinDropRoll, ChanceZeroNeverAndOneAlways) {
    Engine::Random::Shared().InitState(12345);
    const Param never = Drop(UnitTeam::Enemy, EnemyBuildingType::None, 1, 0.0f);
    const Param always = Drop(UnitTeam::Enemy, EnemyBuildingType::None, 1, 1.0f);
    const Param half = Drop(UnitTeam::Enemy, EnemyBuildingType::None, 1, 0.5f);
    int halfDrops = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(never.CheckRandomDrop());
        EXPECT_TRUE(always.CheckRandomDrop());
        halfDrops += half.CheckRandomDrop() ? 1 : 0;
    }
    // At a chance of 0.5, 2000 rolls average 1000 drops with a standard deviation of about 22, so
    // a margin of 150 is wide.
    EXPECT_GT(halfDrops, 850);
    EXPECT_LT(halfDrops, 1150);
}

// Even a certain drop must use up one random value. Skipping the draw at chance 1 would shift the
// later results of the shared sequence, which the second generator with the same seed would
// reveal.
TEST(CoinDropRoll, OneDrawPerRollFromTheSharedGenerator) {
    Engine::Random::Shared().InitState(7);
    const Param always = Drop(UnitTeam::Enemy, EnemyBuildingType::None, 1, 1.0f);
    always.CheckRandomDrop();
    const float next = Engine::Random::Shared().Value();
    Engine::Random reference(7);
    reference.Value();
    EXPECT_EQ(next, reference.Value());
}

}  // namespace
}  // namespace Varnel
