/*
 * These events take their base class's parameters and add one of their own, read from the save
 * record or from the event's time field.
 */
#include "ui/reward_tracking_events.h"

#include "data/player_secret.h"

namespace Varnel::TrackingEvent {

AnalyticParams ClickBtnCollectProgress::GetParams() const {
    AnalyticParams params = Level::GetParams();
    // progressRewardLevel counts from zero, so level 0 is reported as 1, the same number the HUD's
    // gift box shows.
    params["giftbox_level"] = DataPlayer().progressRewardLevel + 1;
    return params;
}

AnalyticParams ClickBtnAdsProgress::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["giftbox_level"] = DataPlayer().progressRewardLevel + 1;
    return params;
}

AnalyticParams CollectWellcomeBack::GetParams() const {
    AnalyticParams params = Level::GetParams();
    // Stays 0 unless the code that pushes the event has set time.
    params["offline_time"] = time;
    return params;
}

AnalyticParams WatchAdsWellcomeBack::GetParams() const {
    AnalyticParams params = WatchAds::GetParams();
    params["offline_time"] = time;
    return params;
}

}  // namespace Varnel::TrackingEvent
