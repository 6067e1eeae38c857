#pragma once
// IAdsService: one advertising service. Callbacks may be empty; every answer reaches the game
// on the main thread.

#include <functional>
#include <string>

#include "core/game_types.h"
#include "services/ads/ads_event_args.h"

namespace Varnel {

using AdsCallback = std::function<void(const AdsEventArgs&)>;

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual std::string GetInfo(AdsEnum adsType) const = 0;  // the ad unit id of that kind
    virtual bool IsAcceptGDPR() const = 0;
    virtual void Load(AdsEnum adsType, AdsCallback loadCallback) = 0;
    virtual void Show(AdsEnum adsType, AdsCallback showCallback) = 0;
    virtual void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) = 0;
    virtual bool IsLoaded(AdsEnum adsType) const = 0;
    virtual void Hide(AdsEnum adsType) = 0;  // banners only
    virtual double GetEcpm(AdsEnum adsType) const = 0;
    virtual float GetBannerHeight() const = 0;  // screen pixels
};

}  // namespace Varnel
