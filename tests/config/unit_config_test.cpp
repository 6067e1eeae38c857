/*
 * Pins the level formulas of units to known numbers: the upgrade cost, the count of special
 * levels, and the attack and hit points derived from a row's base value and offsets. ExampleRow
 * supplies small figures that can be worked out by hand.
 */
#include "config/unit_config.h"

#include <gtest/gtest.h>

namespace Varnel {
namespace {

// Levels below 1 cost the same as level 1.
TEST(UnitConfigUpgradeCost, MatchesTheSampleTable) {
    const std::pair<int, int> cases[] = {{-3, 2},   {0, 2},    {1, 2},    {2, 2},     {3, 10},
                                         {4, 14},   {5, 19},   {6, 24},   {10, 43},   {20, 106},
                                         {30, 222}, {40, 427}, {50, 760}, {100, 5628}};
    for (auto [level, cost] : cases) EXPECT_EQ(UnitConfig::UpgradeCost(level), cost) << level;
}

// The cost saturates at the largest int, unlike the attack value, which wraps.
TEST(UnitConfigUpgradeCost, StaysInRangeForAbsurdLevels) {
    EXPECT_EQ(UnitConfig::UpgradeCost(1'000'000), std::numeric_limits<int>::max());
}

// Special levels are 10, 50 and from there each further multiple of 50, so 49 still counts 1 and
// 150 counts 4.
TEST(DamageableConfigLevels, CountsSpecialLevels) {
    const std::pair<int, int> cases[] = {{-5, 0}, {1, 0},   {9, 0},   {10, 1},  {49, 1},  {50, 2},
                                         {99, 2}, {100, 3}, {149, 3}, {150, 4}, {199, 4}, {200, 5}};
    for (auto [level, s] : cases) EXPECT_EQ(DamageableConfig::SpecialLevelCount(level), s) << level;
}

DamageableConfig ExampleRow() {
    DamageableConfig row;
    row.attack = 10;
    row.atkOffset = 2;
    row.atkOffsetSpecialLevel = 5;
    row.hitPoint = 100;
    row.hpOffset = 20;
    row.hpOffsetSpecialLevel = 40;
    return row;
}

// Level 9 is 10 + 2 * 8 = 26. Level 10 adds the special offset in place of a normal one: 10 + 2 *
// 8 + 5 = 31. Level 50 is 10 + 2 * 47 + 5 * 3 = 119. Levels below 1 are not clamped: level 0 gives
// 10 - 2 = 8.
TEST(DamageableConfigLevels, AttackFollowsTheWorkedExample) {
    const DamageableConfig row = ExampleRow();
    const std::pair<int, int> cases[] = {{1, 10},   {9, 26}, {10, 31}, {49, 109},
                                         {50, 119}, {0, 8},  {-1, 6}};
    for (auto [level, attack] : cases) EXPECT_EQ(row.Attack(level, false), attack) << level;
}

TEST(DamageableConfigLevels, HitpointUsesItsOwnColumns) {
    const DamageableConfig row = ExampleRow();
    // 100 + 20 * 8 + 40 * 1 at level 10; 100 + 20 * 47 + 40 * 3 at level 50
    EXPECT_EQ(row.Hitpoint(1, false), 100);
    EXPECT_EQ(row.Hitpoint(10, false), 300);
    EXPECT_EQ(row.Hitpoint(50, false), 1160);
}

// The bonus is the same at levels 10, 20 and 50. Zero and -10 divide by ten as well, so the
// remainder alone is not a sufficient test.
TEST(DamageableConfigLevels, UpgradeV2BonusOnlyOnPositiveMultiplesOfTen) {
    const DamageableConfig row = ExampleRow();
    const struct {
        int level;
        int attackBonus;
        int hitpointBonus;
    } cases[] = {{20, 13, 26}, {21, 0, 0}, {10, 13, 26}, {50, 13, 26},
                 {9, 0, 0},    {0, 0, 0},  {-10, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(row.Attack(c.level, true) - row.Attack(c.level, false), c.attackBonus) << c.level;
        EXPECT_EQ(row.Hitpoint(c.level, true) - row.Hitpoint(c.level, false), c.hitpointBonus)
            << c.level;
    }
}

// Level 2 adds one offset of 1 to the largest int. Plain signed overflow is undefined in C++, so
// this result needs arithmetic that wraps by definition.
TEST(DamageableConfigLevels, OverflowWrapsLikeThirtyTwoBitInts) {
    DamageableConfig row;
    row.attack = std::numeric_limits<int>::max();
    row.atkOffset = 1;
    EXPECT_EQ(row.Attack(2, false), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace Varnel
