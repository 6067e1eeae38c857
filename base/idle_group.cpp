/*
 * Turns the saved idle rate into whole-gold payments, one for each gathered second, and counts
 * both boosters down on the same tick. UpdateGoldIdel caches the rates that OnUpdate pays from, so
 * a change to the saved rate or to the gold booster takes effect only once it has run. The setters
 * call it for that reason. The two static functions at the end work out upgrade prices and gains
 * and touch no state.
 */
#include "base/idle_group.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/game_play_group.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_ui.h"
#include "core/pool.h"
#include "core/saturating_add.h"
#include "data/player_secret.h"

namespace Varnel {

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
constexpr int kSecondsPerMinute = 60;

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp(value, kIntMin, kIntMax));
}

}  // namespace

void IdleGroup::LocateGroup() {
    Pool::Set(this);
}

IdleGroup* GameBehaviour::Idle() const {
    return Pool::Get<IdleGroup>();
}

// Clears the flags directly instead of through the setters, so neither the HUD nor
// CheckBoosterUnitLevel is told from here.
void IdleGroup::OnResetAll() {
    isBoosterGold = false;
    isBoosterLevelUnit = false;
    UpdateGoldIdel();
}

void IdleGroup::UpdateGoldIdel() {
    // Multiplied in 64 bits: a saved rate above half the int range would overflow when doubled,
    // and ClampToInt then holds it at the int maximum.
    const int64_t factor = isBoosterGold ? BOOSTER_GOLD_FACTOR : 1;
    goldPerMin = ClampToInt(int64_t{PlayerData()->goldIdleOnline} * factor);
    goldPerSec = PaidGoldPerMin() / kSecondsPerMinute;
    EventController::RaiseEventDelay(UPDATE_RATE_DELAY,
                                     EventList::GamePlay::UPDATE_GOLD_ONLINE_IDLE);
}

void IdleGroup::SetGoldIdleOnline(int addgold) {
    PlayerData()->AddGoldIdle(addgold);
    UpdateGoldIdel();
}

void IdleGroup::OnUpdate(float deltaTime) {
    m_IdleTimeCouter += deltaTime;
    if (m_IdleTimeCouter < TICK_SECONDS) return;
    m_IdleTimeCouter = 0.0;

    // At a rate of 90 the first tick pays 90 / 60 = 1 and carries 30; the next has 120, pays 2 and
    // carries 0.
    const int64_t sixtieths = int64_t{m_GoldSixtiethsCarried} + int64_t{PaidGoldPerMin()};
    const int gold = static_cast<int>(sixtieths / kSecondsPerMinute);
    m_GoldSixtiethsCarried = static_cast<int>(sixtieths % kSecondsPerMinute);
    PlayerSecret& player = *PlayerData();
    player.AddGold(gold, GoldSource::OnlineIdle);
    player.goldIdleEarnedOnLevel = SaturatingAdd(player.goldIdleEarnedOnLevel, gold);

    IGameUI* ui = UI();
    // Counted down after the payment, so the tick that brings the counter to 0 still pays the
    // boosted rate.
    if (isBoosterGold) {
        --m_CooldownBoosterGold;
        if (m_CooldownBoosterGold <= 0) SetBoosterGold(false);
        if (ui) ui->UpdateTimeBoosterGold(m_CooldownBoosterGold);
    }
    if (isBoosterLevelUnit) {
        --m_CooldownBoosterUnitLevel;
        if (m_CooldownBoosterUnitLevel <= 0) SetBoosterUnitLevel(false);
        if (ui) ui->UpdateTimeBoosterUnitLevel(m_CooldownBoosterUnitLevel);
    }
}

int IdleGroup::PaidGoldPerMin() const {
    // The minimum applies after doubling: a saved rate of 25 becomes 50 with the booster and still
    // pays 60.
    return std::max(goldPerMin, kSecondsPerMinute);
}

void IdleGroup::SetBoosterGold(bool isBooster) {
    if (isBooster) m_CooldownBoosterGold = BOOSTER_GOLD_SECONDS;
    isBoosterGold = isBooster;
    // Must follow the flag, which selects the factor.
    UpdateGoldIdel();
    if (IGameUI* ui = UI()) ui->SetActiveBoosterGold(isBooster);
}

void IdleGroup::SetBoosterUnitLevel(bool isBooster) {
    if (isBooster) m_CooldownBoosterUnitLevel = BOOSTER_UNIT_LEVEL_SECONDS;
    isBoosterLevelUnit = isBooster;
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->CheckBoosterUnitLevel();
    if (IGameUI* ui = UI()) ui->SetActiveBoosterUnitLevel(isBooster);
}

int IdleGroup::UpgradeCost(int level) {
    // Level 3 gives b = 4: -10.1847 + 21.9948 - 2.0464 + 0.3968 = 10.16, so the price is 10.
    if (level <= 2) return 2;
    // Single precision, added up left to right: the prices the players know come from this order,
    // which is not the grouping of the unit upgrade price.
    const float b = static_cast<float>(level) + 1.0f;
    float cost = -10.1847f + 5.4987f * b;
    cost = cost - 0.1279f * (b * b);
    cost = cost + 0.0062f * std::pow(b, 3.0f);
    cost = std::floor(cost);
    // Beyond any level a player reaches; kept in range instead of an undefined conversion.
    if (cost >= static_cast<float>(kIntMax)) return static_cast<int>(kIntMax);
    // The int maximum rounds up to 2^31 as a float, so a cost that gets here is below that and
    // fits.
    return static_cast<int>(cost);
}

int IdleGroup::GetIdleGoldValue(int level) {
    if (level <= 10) return 5;
    if (level <= 20) return 6;
    if (level <= 30) return 7;
    if (level <= 40) return 8;
    return 10;
}

}  // namespace Varnel
