/*
 * Adds the gift box level and the level's play time to the common result parameters.
 */
#include "battle/level_tracking_events.h"

#include "data/game.h"
#include "data/player_secret.h"

namespace Varnel::TrackingEvent {

AnalyticParams GameOver::GetParams() const {
    AnalyticParams params = LevelResult::GetParams();
    // Reported counting from one: a stored 0 is sent as 1.
    params["giftbox_level"] = DataPlayer().progressRewardLevel + 1;
    params["time_player"] = DataGame().TimeFinishLevel();
    return params;
}

}  // namespace Varnel::TrackingEvent
