/*
 * Builds the parameter map of each event by inheritance: a GetParams first calls its parent's,
 * then adds its own keys. A MoneySpent event thus collects through PassGate, Player, Level and
 * Game down to AnalyticEvent. Values come from the save and game records at the moment of the
 * call, or from fields that the pushing code fills in beforehand. A key added to a group therefore
 * appears in every event derived from it.
 */
#include "data/tracking_events.h"

#include "core/pool.h"
#include "core/saturating_add.h"
#include "data/game.h"
#include "data/player_secret.h"

namespace Varnel::TrackingEvent {

// The pointer is checked on each call, so a record assigned after construction is used from the
// next read on.
Varnel::Game& Game::DataGame() const {
    return m_DataGame ? *m_DataGame : *Pool::Get<Varnel::Game>();
}

PlayerSecret& Game::DataPlayer() const {
    return m_DataPlayer ? *m_DataPlayer : *Pool::Get<PlayerSecret>();
}

AnalyticParams Game::GetParams() const {
    AnalyticParams params = AnalyticEvent::GetParams();
    params["stage"] = DataPlayer().currentStage;
    return params;
}

AnalyticParams Level::GetParams() const {
    AnalyticParams params = Game::GetParams();
    params["level"] = DataPlayer().levelTracking;
    return params;
}

AnalyticParams LevelResult::GetParams() const {
    AnalyticParams params = Level::GetParams();
    // The one parameter here taken from the game record; the other record values come from the
    // player's.
    params["time"] = DataGame().TimeFinishLevel();
    params["enemy_slain_count"] = DataPlayer().numberDeadEnemy;
    params["ally_slain_id"] = DataPlayer().numberDeadAllies();
    return params;
}

AnalyticParams Player::GetParams() const {
    AnalyticParams params = Level::GetParams();
    // Resolves the record once, so the four values below come from the same object.
    const PlayerSecret& player = DataPlayer();
    params["ally_barrack_numb"] = player.GetNumbBarrackSpawning();
    params["ally_unit_highest_level"] = player.GetAllyUnitHighestLevel();
    params["ally_barrack_highest_level"] = player.GetBarrackHighestLevel();
    params["current_gate"] = player.currentGate;
    return params;
}

AnalyticParams Gold::GetParams() const {
    AnalyticParams params = Player::GetParams();
    // This is the balance at the time of the call, so pushing before or after a change in gold
    // reports different amounts.
    params["gold"] = DataPlayer().gold;
    params["gold_used"] = DataPlayer().goldLevelUsed;
    return params;
}

// The three money events build on this group, so they also carry both wave counts.
AnalyticParams PassGate::GetParams() const {
    AnalyticParams params = Player::GetParams();
    params["count_wave_unit"] = DataPlayer().numberWaveAllyUnitGate;
    params["count_wave_unit_total"] = DataPlayer().numberWaveAllyUnitFromStartGame;
    return params;
}

AnalyticParams PassMilestone::GetParams() const {
    AnalyticParams params = Player::GetParams();
    params["milestone_index"] = milestoneIndex;
    params["number_wave_unit"] = DataPlayer().numberWaveAllyUnit;
    // Reads the same field as PassGate's total; only the shorter count differs between the two
    // events.
    params["number_wave_unit_total "] = DataPlayer().numberWaveAllyUnitFromStartGame;
    return params;
}

AnalyticParams PlayerUnit::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["unit_type"] = unitType;
    params["unit_level"] = unitLevel;
    return params;
}

AnalyticParams IdleMoneyEarn::GetParams() const {
    AnalyticParams params = PassGate::GetParams();
    // The amount comes from the save record, whereas MoneyEarn reports the amountEarn its creator
    // set.
    params["amount_earn"] = DataPlayer().goldIdleEarnedOnLevel;
    return params;
}

AnalyticParams MoneyEarn::GetParams() const {
    AnalyticParams params = PassGate::GetParams();
    params["amount_earn"] = amountEarn;
    params["source_earn"] = SourceEarn;
    return params;
}

AnalyticParams MoneySpent::GetParams() const {
    AnalyticParams params = PassGate::GetParams();
    params["amount_spent"] = amountSpent;
    params["goal_spent"] = goalSpent;
    return params;
}

AnalyticParams ShowAdsFull::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["position_name"] = position_name;
    return params;
}

AnalyticParams ShowAdsReward::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["position_name"] = position_name;
    return params;
}

AnalyticParams ClickBtnGiftBox::GetParams() const {
    AnalyticParams params = Level::GetParams();
    // With progressRewardLevel at 3 this reports 4; the saturating addition keeps a level at the
    // maximum from overflowing.
    params["giftbox_level"] = SaturatingAdd(DataPlayer().progressRewardLevel, 1);
    return params;
}

AnalyticParams ClickBtnCollectProgress::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["giftbox_level"] = SaturatingAdd(DataPlayer().progressRewardLevel, 1);
    return params;
}

AnalyticParams ClickBtnAdsProgress::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["giftbox_level"] = SaturatingAdd(DataPlayer().progressRewardLevel, 1);
    return params;
}

AnalyticParams CollectWellcomeBack::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["offline_time"] = time;
    return params;
}

}  // namespace Varnel::TrackingEvent
