#pragma once
// The end-of-level interstitial and the white backdrop behind the banner. The win screen's
// "next" raises "GamePlay.END_LEVEL_ADS": a paced interstitial, and when it closes (shown or
// not) the next level starts. When the ads are ready, every BannerAdsUI takes the banner's height
// in canvas units.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class AdsController : public GameBehaviour,
                      public IController,
                      public IEventListener,
                      public IEventStart {
public:
    static constexpr float EDITOR_BANNER_HEIGHT = 150.0f;  // pixels, with the editor's stand-in

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // "GamePlay.END_LEVEL_ADS": the paced interstitial, then "GamePlay.NEW_GAME";
    // "Service.INIT_AD_DONE": UpdateWhiteBannerSize.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourStart() override;  // sizes the backdrops at once with the editor's stand-in

    // 10 + banner height x (canvas reference height / screen height), onto every BannerAdsUI.
    void UpdateWhiteBannerSize();
    static float ScaledBannerHeight(float bannerHeight, float referenceHeight, float screenHeight);
};

}  // namespace Varnel
