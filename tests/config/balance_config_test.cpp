/*
 * Checks which balance row a lookup returns for a side, a place and a player level, and what
 * happens when a row is missing or doubled. The rows sit in plain lists, and the lookups go
 * through maps built from them on first use, so a test that changes a list has to do so before the
 * first lookup. Each row carries a distinct name, which tells the tests which list answered.
 */
#include "config/balance_config.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

UnitConfig Row(std::string name, UnitType type,
               EnemyBuildingType building = EnemyBuildingType::None, int attack = 1) {
    UnitConfig row;
    row.name = std::move(name);
    row.unitType = type;
    row.buildingType = building;
    row.attack = attack;
    return row;
}

// One ally list and two enemy lists of the same shape, the second for player level 1. The
// structures row has no unit kind and stands last in enemyUnitConfig, which the missing-row test
// relies on.
BalanceConfig SmallBalance() {
    BalanceConfig balance;
    balance.name = "Balance";
    balance.allyUnitConfig = {Row("ally infantry", UnitType::Infantry)};
    balance.enemyUnitConfig = {Row("enemy infantry", UnitType::Infantry),
                               Row("tower archer", UnitType::Archer, EnemyBuildingType::Tower),
                               Row("structures", UnitType::None, EnemyBuildingType::All)};
    balance.enemyUnitConfigStage1 = {
        Row("easy infantry", UnitType::Infantry),
        Row("easy tower archer", UnitType::Archer, EnemyBuildingType::Tower),
        Row("easy structures", UnitType::None, EnemyBuildingType::All)};
    return balance;
}

TEST(BalanceConfigLookup, ChoosesTheMapBySidePlaceAndPlayerLevel) {
    const BalanceConfig balance = SmallBalance();
    const struct {
        UnitType type;
        bool isAlly;
        bool isOnBuilding;
        int playerLevel;
        const char* expected;
    } cases[] = {
        {UnitType::Infantry, true, false, 1, "ally infantry"},
        {UnitType::Infantry, true, true, 5, "ally infantry"},
        {UnitType::Infantry, false, false, 1, "easy infantry"},
        {UnitType::Infantry, false, false, 2, "enemy infantry"},
        {UnitType::Archer, false, true, 1, "easy tower archer"},
        {UnitType::Archer, false, true, 7, "tower archer"},
    };
    // Ally lookups give the same row whatever the place and level. For enemies, the place picks
    // between field and building rows, and level 1 picks the easy list while 2 and 7 pick the
    // regular one.
    for (const auto& c : cases) {
        const UnitConfig* row =
            balance.GetUnitConfig(c.type, c.isAlly, c.isOnBuilding, c.playerLevel);
        ASSERT_NE(row, nullptr) << c.expected;
        EXPECT_EQ(row->name, c.expected);
    }
}

TEST(BalanceConfigLookup, StructureRowByPlayerLevelAndAlsoKeyedNoneOnBuildings) {
    const BalanceConfig balance = SmallBalance();
    EXPECT_EQ(balance.GetEnemyBuildingConfig(1)->name, "easy structures");
    EXPECT_EQ(balance.GetEnemyBuildingConfig(2)->name, "structures");
    // The structures row is filed under None among the building rows, and the field map leaves it
    // out.
    EXPECT_EQ(balance.DictEnemyUnitOnBuildingConfig().at(UnitType::None).name, "structures");
    EXPECT_FALSE(balance.DictEnemyUnitConfig().contains(UnitType::None));
}

TEST(BalanceConfigLookup, MissingRowsAreLoggedAndNull) {
    Testing::LogCapture log;
    BalanceConfig balance = SmallBalance();
    // Drops the structures row. Level 3 reads this list, so the easy structures row, still
    // present, does not step in.
    balance.enemyUnitConfig.pop_back();
    EXPECT_EQ(balance.GetUnitConfig(UnitType::Sniper, true, false, 3), nullptr);
    EXPECT_EQ(balance.GetEnemyBuildingConfig(3), nullptr);
    ASSERT_EQ(log.Errors().size(), 2u);
    // Errors are kept in call order, so the Sniper lookup's comes first.
    EXPECT_EQ(log.Errors()[0], "Balance: no row for unitType Sniper in Ally");
}

TEST(BalanceConfigLookup, DuplicateKindsAreLoggedAndTheFirstRowWins) {
    Testing::LogCapture log;
    BalanceConfig balance = SmallBalance();
    // Added before the first lookup, so the map is built from both Infantry rows and has to settle
    // the clash.
    balance.allyUnitConfig.push_back(Row("second infantry", UnitType::Infantry));
    EXPECT_EQ(balance.DictAllyUnitConfig().at(UnitType::Infantry).name, "ally infantry");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Balance: duplicate unitType Infantry in Ally, first row kept");
}

TEST(BalanceConfigLookup, MapsAreBuiltOnceAndACopyStartsAfresh) {
    BalanceConfig balance = SmallBalance();
    EXPECT_EQ(balance.DictAllyUnitConfig().size(), 1u);
    balance.allyUnitConfig.push_back(Row("archer", UnitType::Archer));
    EXPECT_EQ(balance.DictAllyUnitConfig().size(), 1u);  // the cache does not see the new row
    const BalanceConfig copy = balance;
    // The copy shares no map with its source, so it builds one from both rows and finds 2, while
    // the source still answers 1.
    EXPECT_EQ(copy.DictAllyUnitConfig().size(), 2u);
}

}  // namespace
}  // namespace Varnel
