/*
 * Checks a default-made Game record, the duration it derives from two clock stamps, and the win
 * answer that follows its state. Time comes from a clock moved by hand, so the durations are exact
 * and no test waits.
 */
#include "data/game.h"

#include <gtest/gtest.h>

namespace Varnel {
namespace {

TEST(GameRecord, DefaultsRunTheBaseVariantOfEveryFeature) {
    const Game game;
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_FALSE(game.IsWin());
    EXPECT_EQ(game.balanceVersion, 1);
    EXPECT_EQ(game.goldOnlineVersion, 1);
    EXPECT_EQ(game.enemyBuildingLvOffsetVersion, 1);
    EXPECT_EQ(game.enemyCoinDropVersion, 1);
    EXPECT_EQ(game.allyCoinDropVersion, 1);
    EXPECT_EQ(game.progressRewardVer, 0);
    EXPECT_EQ(game.enemyVariedDamageVersion, 0);
    EXPECT_EQ(game.unlockUnitVersion, 1);
    EXPECT_EQ(game.goldMineVersion, 1);
    EXPECT_EQ(game.timeDelayFullAds, 60.0f);
    EXPECT_EQ(game.changeThemeTime, 600.0f);
    const bool switches[] = {
        game.isHaveGoldMine,      game.isBoosterIdleGold,    game.isBoosterUnitLevel,
        game.isHaveAllyCoinDrop,  game.isHaveEnemyCoinDrop,  game.isHaveIntroOutTro,
        game.isAllyCoinVaro,      game.isDataUpgradeAllyV2,  game.isNewStage,
        game.isResetAllNextLevel, game.isHaveProgressReward, game.isHaveOfflineProgress};
    for (bool on : switches) EXPECT_FALSE(on);
    // With neither stamp taken, the duration reads as 0 rather than failing on the empty optional.
    EXPECT_FALSE(game.timeStartLevel.has_value());
    EXPECT_EQ(game.TimeFinishLevel(), 0);
}

TEST(GameRecord, TimeFinishLevelTruncatesWholeSeconds) {
    // The clock runs on through the cases, so the results hold only if the duration is end minus
    // start. The third case starts after 119.9 seconds have passed and must still give 0 for its
    // own 0.4.
    Engine::ManualClock clock;
    const std::pair<double, int> cases[] = {{59.9, 59}, {60.0, 60}, {0.4, 0}, {3600.5, 3600}};
    for (auto [seconds, expected] : cases) {
        Game game;
        game.SetTimeStartLevel(clock);
        clock.Advance(seconds);
        game.SetTimeEndLevel(clock);
        EXPECT_EQ(game.TimeFinishLevel(), expected) << seconds;
    }
}

TEST(GameRecord, StateChanges) {
    Game game;
    game.SetGameState(GameState::Init);
    EXPECT_FALSE(game.IsWin());
    game.SetGameState(GameState::Win);
    EXPECT_TRUE(game.IsWin());
}

}  // namespace
}  // namespace Varnel
