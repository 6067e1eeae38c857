#pragma once
// A rewarded ad asked for by a popup: the reward runs only once the ad was watched to its end,
// and only while the popup still exists, after "show_reward_ad" with where it was shown. A skipped
// or failed ad calls nothing. The interstitial wait restarts with the ad.

#include <functional>

#include "core/game_types.h"

namespace Varnel {

class BasePopupUI;

void ShowRewardAds(BasePopupUI& popup, ADS_POSITION position, std::function<void()> onRewarded);

}  // namespace Varnel
