/*
 * Exercises the idle group's payout, its two timed boosters and its upgrade prices. A payout case
 * sets the saved rate per minute, has the group recompute its rates, advances time with Ticks, and
 * reads the player's gold. Gold and countdowns move once per whole second of accumulated time, so
 * the expected numbers are ticks multiplied by gold per second. Booster cases also read the HUD
 * labels, because the group reports each countdown there while it runs.
 */
#include "base/idle_group.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/label.h"

#include "config/unit_config.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "tests/base/idle_fixture.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::IdleGroup;

constexpr int kIntMax = std::numeric_limits<int>::max();

class IdleGroupTest : public Testing::IdleTest {};

TEST_F(IdleGroupTest, IsReachedAsIdle) {
    EXPECT_EQ(group->Idle(), idle);
}

// The rate per second is the rate per minute divided by 60, rounded down and held at 1 or more:
// 118 gives 1, 150 gives 2, and 0 still gives 1. The booster doubles the rate per minute first. A
// doubling that leaves the int range stops at the largest int, as with 1073741824.
TEST_F(IdleGroupTest, RatesFollowTheSavedRateAndTheGoldBooster) {
    struct Case {
        int goldIdleOnline;
        bool isBoosterGold;
        int wantPerMin;
        int wantPerSec;
    };
    const Case cases[] = {
        {0, false, 0, 1},
        {30, false, 30, 1},
        {100, false, 100, 1},
        {150, false, 150, 2},
        {90, true, 180, 3},
        {59, true, 118, 1},
        {kIntMax, false, kIntMax, 35791394},
        {kIntMax, true, kIntMax, 35791394},
        {kIntMax / 2 + 1, true, kIntMax, 35791394},
    };
    for (const Case& c : cases) {
        player.goldIdleOnline = c.goldIdleOnline;
        idle->isBoosterGold = c.isBoosterGold;
        // The rates are stored results, so the two direct writes above have no effect on them
        // before this call.
        idle->UpdateGoldIdel();
        EXPECT_EQ(idle->goldPerMin, c.wantPerMin) << c.goldIdleOnline << " " << c.isBoosterGold;
        EXPECT_EQ(idle->goldPerSec, c.wantPerSec) << c.goldIdleOnline << " " << c.isBoosterGold;
    }
}

// SetGoldIdleOnline adds its argument to the saved rate, 100 + 50 = 150, and recomputes the rates
// at once. Only the event for the labels waits: it is absent after 5 frames and has come once
// after 7, about 0.117 s.
TEST_F(IdleGroupTest, ARateChangeRefreshesTheLabelsATenthOfASecondLater) {
    player.goldIdleOnline = 100;
    idle->SetGoldIdleOnline(50);
    EXPECT_EQ(player.goldIdleOnline, 150);
    EXPECT_EQ(idle->goldPerSec, 2);
    EXPECT_EQ(events->Count(Events::UPDATE_GOLD_ONLINE_IDLE), 0);
    RunFrames(5);  // 0.083 s
    EXPECT_EQ(events->Count(Events::UPDATE_GOLD_ONLINE_IDLE), 0);
    RunFrames(2);
    EXPECT_EQ(events->Count(Events::UPDATE_GOLD_ONLINE_IDLE), 1);
}

TEST_F(IdleGroupTest, SixHundredSecondsOfFramesPayExactlySixHundredTicks) {
    player.goldIdleOnline = 150;
    idle->UpdateGoldIdel();
    // Each tick is worth 2.5 gold, so the half has to be carried: rounding every tick down would
    // pay 1200 instead of 1500.
    Ticks(600 * 60);
    EXPECT_EQ(player.gold, 1500) << "ten minutes at 150 a minute";
    EXPECT_EQ(player.goldIdleEarnedOnLevel, 1500);
    EXPECT_EQ(events->Count(Events::UPDATE_GOLD), 600);
    EXPECT_TRUE(Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending().empty())
        << "idle gold is paid without a money event";
}

// The remainder of the division by 60 is kept in sixtieths between ticks. At 85 a minute a tick
// pays 1 and carries 25, which makes 85 after 60 ticks and 127 after 90, the last half still
// unpaid. Rates below 60 pay 60 a minute through the floor of 1 per second.
TEST_F(IdleGroupTest, AMinutePaysTheRateShownWithTheFractionCarried) {
    struct Case {
        int goldIdleOnline;
        bool isBoosterGold;
        int wantPerMinute;
    };
    const Case cases[] = {
        {85, false, 85}, {65, false, 65}, {119, false, 119}, {60, false, 60},
        {30, false, 60}, {0, false, 60},  {85, true, 170},
    };
    for (const Case& c : cases) {
        player.gold = 0;
        player.goldIdleOnline = c.goldIdleOnline;
        // A fraction left by the previous case would move this case's gold by one.
        idle->m_GoldSixtiethsCarried = 0;
        idle->SetBoosterGold(c.isBoosterGold);
        Ticks(60, 1.0f);
        EXPECT_EQ(player.gold, c.wantPerMinute) << c.goldIdleOnline << " " << c.isBoosterGold;
        Ticks(30, 1.0f);
        EXPECT_EQ(player.gold, c.wantPerMinute * 3 / 2) << "half a minute more, truncated";
    }
}

TEST_F(IdleGroupTest, ATickDropsTheTimeBeyondItsSecond) {
    Ticks(1, 1.9f);
    EXPECT_EQ(player.gold, 1);
    EXPECT_EQ(idle->m_IdleTimeCouter, 0.0);
    Ticks(1, 0.5f);
    EXPECT_EQ(player.gold, 1) << "the 0.9 s beyond the first tick was dropped";
    Ticks(1, 0.5f);
    EXPECT_EQ(player.gold, 2);
}

// The booster lasts 900 ticks, taken here as 1 + 898 + 1 to read the label on both sides of the
// end. At 120 a minute the boosted tick pays 4 and the plain one 2.
TEST_F(IdleGroupTest, TheGoldBoosterDoublesForNineHundredTicksAndTellsTheHud) {
    player.goldIdleOnline = 120;
    idle->SetBoosterGold(true);
    EXPECT_TRUE(hud->m_BoosterGoldTimeObj->ActiveSelf());
    EXPECT_EQ(idle->goldPerSec, 4);
    Ticks(60);
    EXPECT_EQ(hud->m_TxtTimeBoosterGold->text, "00:14:59");
    Ticks(898 * 60);
    EXPECT_TRUE(idle->isBoosterGold);
    EXPECT_EQ(hud->m_TxtTimeBoosterGold->text, "00:00:01");
    Ticks(60);
    EXPECT_FALSE(idle->isBoosterGold);
    EXPECT_FALSE(hud->m_BoosterGoldTimeObj->ActiveSelf());
    EXPECT_EQ(hud->m_TxtTimeBoosterGold->text, "00:00:00");
    EXPECT_EQ(idle->goldPerSec, 2);
    EXPECT_EQ(player.gold, 900 * 4) << "the last boosted tick pays before the booster ends";
    // A marker text shows whether the next tick writes the label at all; comparing with zero would
    // not.
    hud->m_TxtTimeBoosterGold->text = "untouched";
    Ticks(60);
    EXPECT_EQ(player.gold, 900 * 4 + 2);
    EXPECT_EQ(hud->m_TxtTimeBoosterGold->text, "untouched") << "no countdown without the booster";
}

TEST_F(IdleGroupTest, ASecondGoldBoosterRestartsAtFullLength) {
    idle->SetBoosterGold(true);
    Ticks(100 * 60);
    EXPECT_EQ(idle->m_CooldownBoosterGold, 800);
    idle->SetBoosterGold(true);
    EXPECT_EQ(idle->m_CooldownBoosterGold, IdleGroup::BOOSTER_GOLD_SECONDS);
    EXPECT_TRUE(hud->m_BoosterGoldTimeObj->ActiveSelf());
}

// The 300 ticks are taken as 1 + 299, so both labels are read after the first and after the last.
TEST_F(IdleGroupTest, TheUnitLevelBoosterCountsDownOnTheHudAndItsPopup) {
    idle->SetBoosterUnitLevel(true);
    EXPECT_TRUE(hud->m_BoosterUnitLevelTimeObj->ActiveSelf());
    Ticks(60);
    EXPECT_EQ(hud->m_TxtBoosterUnitLevel->text, "00:04:59");
    EXPECT_EQ(unitLevelTime->m_TxtTime->text, "00:04:59") << "told even while the popup is closed";
    Ticks(299 * 60);
    EXPECT_FALSE(idle->isBoosterLevelUnit);
    EXPECT_FALSE(hud->m_BoosterUnitLevelTimeObj->ActiveSelf());
    EXPECT_EQ(hud->m_TxtBoosterUnitLevel->text, "00:00:00");
    EXPECT_EQ(unitLevelTime->m_TxtTime->text, "00:00:00") << "told at the last tick too";
}

// OnResetAll clears the two flags and recomputes the rate, 240 back to 120, but leaves the
// counters where ten ticks put them: 900 - 10 and 300 - 10. The flags, not the counters, decide
// whether a booster is running.
TEST_F(IdleGroupTest, ALevelStartEndsBothBoostersAndKeepsTheirCounters) {
    player.goldIdleOnline = 120;
    idle->SetBoosterGold(true);
    idle->SetBoosterUnitLevel(true);
    Ticks(10 * 60);
    idle->OnResetAll();
    EXPECT_FALSE(idle->isBoosterGold);
    EXPECT_FALSE(idle->isBoosterLevelUnit);
    EXPECT_EQ(idle->m_CooldownBoosterGold, 890);
    EXPECT_EQ(idle->m_CooldownBoosterUnitLevel, 290);
    EXPECT_EQ(idle->goldPerMin, 120);
    EXPECT_TRUE(hud->m_BoosterGoldTimeObj->ActiveSelf()) << "the HUD hides its countdowns itself";
    EXPECT_TRUE(hud->m_BoosterUnitLevelTimeObj->ActiveSelf());
}

// Both prices are static, so no fixture is needed. Levels up to 2, negative ones included, share
// the lowest cost. The gain steps up after levels 10, 20, 30 and 40, and the rows stand on both
// sides of each step.
TEST(IdleUpgradePrices, FollowTheirTablesWithoutAScene) {
    struct Case {
        int level;
        int wantCost;
        int wantGain;
    };
    const Case cases[] = {
        {-5, 2, 5},      {0, 2, 5},         {2, 2, 5},    {3, 10, 5},    {4, 14, 5},
        {5, 19, 5},      {10, 43, 5},       {11, 48, 6},  {20, 106, 6},  {21, 114, 7},
        {30, 222, 7},    {31, 237, 8},      {40, 427, 8}, {41, 454, 10}, {50, 760, 10},
        {100, 5628, 10}, {258, 100553, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdleGroup::UpgradeCost(c.level), c.wantCost) << c.level;
        EXPECT_EQ(IdleGroup::GetIdleGoldValue(c.level), c.wantGain) << c.level;
    }
    EXPECT_EQ(IdleGroup::UpgradeCost(100000), kIntMax) << "kept in range far beyond the game";
    EXPECT_EQ(Varnel::UnitConfig::UpgradeCost(258), 100552)
        << "the unit price groups its terms otherwise, and single precision tells them apart";
}

}  // namespace
