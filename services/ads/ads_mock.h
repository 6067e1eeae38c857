#pragma once
// The stand-in ad service: every load answers the fill given at construction; a show succeeds
// with a reward when it is filled and fails otherwise, so no reward comes without an ad.

#include "services/ads/ads_service.h"

namespace Varnel {

class AdsMock final : public IAdsService {
public:
    explicit AdsMock(bool isTestLoaded) : isTestLoaded_(isTestLoaded) {}

    std::string GetInfo(AdsEnum) const override { return "AdsMock"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum, AdsCallback loadCallback) override {
        if (loadCallback) loadCallback(isTestLoaded_ ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
    }
    void Show(AdsEnum, AdsCallback showCallback) override {
        if (showCallback)
            showCallback(isTestLoaded_ ? AdsEventArgs::DONE_NO_SKIP : AdsEventArgs::FAIL);
    }
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum) const override { return isTestLoaded_; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) const override { return 0.0; }
    float GetBannerHeight() const override { return 0.0f; }

private:
    bool isTestLoaded_;
};

}  // namespace Varnel
