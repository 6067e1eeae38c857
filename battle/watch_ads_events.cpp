/*
 * Builds the parameters of ad events in layers: each GetParams starts from its base class's result
 * and adds one key, with the battlefield group taken from Pool when no pointer was set.
 */
#include "battle/watch_ads_events.h"

#include "battle/game_play_group.h"
#include "core/pool.h"

namespace Varnel::TrackingEvent {

GamePlayGroup& WatchAds::DataGamePlay() const {
    return m_DataGamePlay ? *m_DataGamePlay : *Pool::Get<GamePlayGroup>();
}

AnalyticParams WatchAds::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params["milestone_index"] = DataGamePlay().curMileStone(0);
    return params;
}

AnalyticParams WatchAdsWellcomeBack::GetParams() const {
    AnalyticParams params = WatchAds::GetParams();
    params["offline_time"] = time;
    return params;
}

}  // namespace Varnel::TrackingEvent
