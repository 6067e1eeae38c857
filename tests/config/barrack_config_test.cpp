/*
 * Checks that a barrack level is an index into several parallel lists, that indexes outside the
 * table read the nearest end, and that a list too short for a row reads as zero.
 */
#include "config/barrack_config.h"

#include <gtest/gtest.h>

namespace {

using Varnel::BarrackConfig;

TEST(BarrackConfigLevels, ALevelReadsItsRowAndOutsideTheTableTheNearestEnd) {
    BarrackConfig barrack;
    barrack.upgradeCost = {30, 50, 0};
    barrack.upgradeTime = {5.0f, 8.0f, 0.0f};
    barrack.squadSize = {0, 3, 4};
    barrack.trainTime = {0.0f, 2.0f, 1.9f};
    const struct {
        int level;
        int cost;
        float time;
        int squad;
        float train;
        bool canUpgrade;
    } cases[] = {
        {-1, 30, 5.0f, 0, 0.0f, true}, {0, 30, 5.0f, 0, 0.0f, true},  {1, 50, 8.0f, 3, 2.0f, true},
        {2, 0, 0.0f, 4, 1.9f, false},  {40, 0, 0.0f, 4, 1.9f, false},
    };
    // Three rows have indexes 0 to 2, so -1 reads like 0 and 40 like 2. The last row cannot be
    // upgraded.
    for (const auto& c : cases) {
        const Varnel::BarrackLevel level = barrack.LevelAt(c.level);
        EXPECT_EQ(level.upgradeCost, c.cost) << c.level;
        EXPECT_EQ(level.upgradeTime, c.time) << c.level;
        EXPECT_EQ(level.squadSize, c.squad) << c.level;
        EXPECT_EQ(level.trainTime, c.train) << c.level;
        EXPECT_EQ(barrack.CanUpgrade(c.level), c.canUpgrade) << c.level;
    }
}

TEST(BarrackConfigLevels, AnEmptyOrShortTableGivesZerosInsteadOfReadingPastItsEnd) {
    const BarrackConfig empty;
    EXPECT_EQ(empty.LevelAt(0).squadSize, 0);
    EXPECT_FALSE(empty.CanUpgrade(0));
    BarrackConfig ragged;  // squad sizes for three levels, costs for one
    ragged.squadSize = {0, 3, 4};
    ragged.upgradeCost = {30};
    // The longest list sets the table's length, so level 2 stays level 2. The cost list ends at
    // index 0 and gives 0 there, not its nearest value of 30.
    EXPECT_EQ(ragged.LevelAt(2).squadSize, 4);
    EXPECT_EQ(ragged.LevelAt(2).upgradeCost, 0);
    EXPECT_EQ(ragged.LevelAt(2).trainTime, 0.0f);
}

}  // namespace
