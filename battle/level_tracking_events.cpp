#include "battle/level_tracking_events.h"

#include "battle/game_play_group.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"

namespace Varnel::TrackingEvent {

AnalyticParams GameOver::GetParams() const {
    AnalyticParams params = LevelResult::GetParams();
    params["giftbox_level"] = DataPlayer().progressRewardLevel + 1;
    params["time_player"] = DataGame().TimeFinishLevel();
    return params;
}

GamePlayGroup& PassMilestone::DataGamePlay() const {
    return m_DataGamePlay ? *m_DataGamePlay : *Pool::Get<GamePlayGroup>();
}

AnalyticParams PassMilestone::GetParams() const {
    AnalyticParams params = Player::GetParams();
    params["milestone_index"] = DataGamePlay().curMileStone(0);
    params["number_wave_unit"] = DataPlayer().numberWaveAllyUnit;
    params["number_wave_unit_total "] = DataPlayer().numberWaveAllyUnitFromStartGame;
    return params;
}

}  // namespace Varnel::TrackingEvent
