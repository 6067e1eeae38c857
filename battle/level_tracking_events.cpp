/*
 * Adds a reward level and a finish time to the parameters inherited from LevelResult.
 */
#include "battle/level_tracking_events.h"

#include "core/saturating_add.h"
#include "data/game.h"
#include "data/player_secret.h"

namespace Varnel::TrackingEvent {

AnalyticParams GameOver::GetParams() const {
    AnalyticParams params = LevelResult::GetParams();
    // Reported one higher than stored: 0 goes out as 1.
    params["giftbox_level"] = SaturatingAdd(DataPlayer().progressRewardLevel, 1);
    params["time_player"] = DataGame().TimeFinishLevel();
    return params;
}

}  // namespace Varnel::TrackingEvent
