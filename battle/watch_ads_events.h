#pragma once
// The analytics events of a watched rewarded ad: the WatchAds group (the milestone the battle is
// at) and the events built on it. Each reads its records when pushed; an unset one comes from
// Pool.

#include <string>

#include "data/tracking_events.h"

namespace Varnel {
class GamePlayGroup;
}

namespace Varnel::TrackingEvent {

class WatchAds : public Level {
public:
    GamePlayGroup* m_DataGamePlay = nullptr;

    std::string Name() const override { return "WATCH_ADS"; }
    AnalyticParams GetParams() const override;  // + "milestone_index"

protected:
    GamePlayGroup& DataGamePlay() const;
};

class WatchAdsBoosterIdleGold : public WatchAds {
public:
    std::string Name() const override { return "watch_booster_gold"; }
};

class WatchAdsBoosterUnitLevel : public WatchAds {
public:
    std::string Name() const override { return "watch_booster_lv"; }
};

// Free gold after a rewarded ad.
class RewardWatchTreasury : public WatchAds {
public:
    std::string Name() const override { return "watch_ads_treasure"; }
};

// Offline gold doubled by a rewarded ad; time is the absence in seconds.
class WatchAdsWellcomeBack : public WatchAds {
public:
    int time = 0;

    std::string Name() const override { return "watch_ads_welcome_back"; }
    AnalyticParams GetParams() const override;  // + "offline_time"
};

}  // namespace Varnel::TrackingEvent
