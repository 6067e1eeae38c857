// Coins thrown around a fallen enemy, tapped where they lie through the picking as a player taps
// them: each tap takes the coin and its neighbours off the field, until none is left.

#include <gtest/gtest.h>

#include "tests/battle/coin_fixture.h"

namespace {

class CoinScenarioTest : public Testing::CoinTest {};

TEST_F(CoinScenarioTest, ASplashIsTappedOffTheField) {
    sprite->StartCoinSplash(5, 12, {0, 1, 0});
    RunSeconds(0.6);
    ASSERT_EQ(sprite->listActiveCoinDrop.size(), 5u);

    Tap(Coin(0).CurrentWorldPos());
    EXPECT_EQ(collector->taps, 1);
    EXPECT_EQ(collector->collected, 3) << "the tapped coin and its two neighbours";
    ASSERT_EQ(sprite->listActiveCoinDrop.size(), 2u);

    Tap(Coin(1).CurrentWorldPos());
    EXPECT_EQ(collector->taps, 2);
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty());
    EXPECT_EQ(collector->worth, 5 * 12);
}

TEST_F(CoinScenarioTest, ATapDuringTheFlightTakesTheWholeSplash) {
    sprite->StartCoinSplash(5, 3, {0, 1, 0});
    RunFrames(6);
    Tap(Coin(2).CurrentWorldPos());
    EXPECT_EQ(collector->collected, 5);
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty());
}

TEST_F(CoinScenarioTest, ASecondTapOnACoinWhoseColliderWentOffDoesNothing) {
    collector->isCollecting = false;  // the tap is not answered yet
    sprite->StartCoinSplash(1, 3, {0, 1, 0});
    RunSeconds(0.6);
    const glm::vec3 at = Coin(0).CurrentWorldPos();
    Tap(at);
    Tap(at);
    EXPECT_EQ(collector->taps, 1);
}

TEST_F(CoinScenarioTest, ALevelStartTakesTheCoinsLeftOnTheField) {
    sprite->StartCoinSplash(4, 3, {0, 1, 0});
    RunSeconds(0.6);
    ASSERT_EQ(sprite->listActiveCoinDrop.size(), 4u);
    group->ResetAll();
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty());
}

}  // namespace
