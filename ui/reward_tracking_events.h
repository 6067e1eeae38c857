#pragma once
// The analytics events of the headquarters and of the reward popups: opening them, declining,
// collecting, and the rewarded ads watched in them. Each reads its records when pushed.

#include <string>

#include "battle/watch_ads_events.h"
#include "data/tracking_events.h"

namespace Varnel::TrackingEvent {

class OpenHeadquater : public Level {
public:
    std::string Name() const override { return "open_headquarter"; }
};

// The free-gold or the progress-reward popup opened.
class OpenTreasury : public Level {
public:
    std::string Name() const override { return "open_treasure"; }
};

class ClickDeclineTreasury : public Level {
public:
    std::string Name() const override { return "decline_treasure"; }
};

class RewardWatchTreasury : public WatchAds {
public:
    std::string Name() const override { return "watch_ads_treasure"; }
};

// The progress reward taken without an ad.
class ClickBtnCollectProgress : public Level {
public:
    std::string Name() const override { return "click_btn_collect_progress"; }
    AnalyticParams GetParams() const override;  // + "giftbox_level"
};

// The progress reward multiplied by a rewarded ad.
class ClickBtnAdsProgress : public Level {
public:
    std::string Name() const override { return "reward_ad_progress"; }
    AnalyticParams GetParams() const override;  // + "giftbox_level"
};

// The offline gold collected; time: seconds away.
class CollectWellcomeBack : public Level {
public:
    int time = 0;

    std::string Name() const override { return "collect_welcome_back"; }
    AnalyticParams GetParams() const override;  // + "offline_time"
};

// The offline gold doubled by a rewarded ad; time: seconds away.
class WatchAdsWellcomeBack : public WatchAds {
public:
    int time = 0;

    std::string Name() const override { return "watch_ads_welcome_back"; }
    AnalyticParams GetParams() const override;  // + "offline_time"
};

}  // namespace Varnel::TrackingEvent
