#pragma once
// The advertising service over the mediation SDK (on a desktop, the LocalAdNetwork): start-up
// with the SDK key, load and show rules, three immediate reloads per kind after failed loads,
// and revenue reporting to the game's relay, its revenue record and the attribution SDK. Every
// answer reaches the game through the main-thread dispatcher.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signal.h"
#include "services/ads/ads_config.h"
#include "services/ads/ads_service.h"
#include "services/ads/ads_state_data.h"
#include "services/platform/ad_revenue_record.h"
#include "services/platform/local_ad_network.h"
#include "services/revenue/service_data.h"

namespace Engine {
class StoredSettings;
}

namespace Varnel {

class ApplovinModule final : public IAdsService {
public:
    static constexpr std::string_view APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";

    // sdk outlives the module. store holds the verbose-logging switch; may be null.
    ApplovinModule(LocalAdNetwork& sdk, const Engine::StoredSettings* store, bool isAndroid);
    ~ApplovinModule() override;

    void Init(const AdsConfig& adsConfig, const AmazonConfig& amazonConfig, bool isAcceptConsent,
              bool isAutoReload, std::function<void(bool)> afterInitCallback,
              PushEventAction pushEventAction);

    std::string GetInfo(AdsEnum adsType) const override;
    bool IsAcceptGDPR() const override { return m_IsAcceptConsent; }
    void Load(AdsEnum adsType, AdsCallback loadCallback) override;
    void Show(AdsEnum adsType, AdsCallback showCallback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}  // banner clicks are not relayed
    bool IsLoaded(AdsEnum adsType) const override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum) const override { return 0.0; }
    float GetBannerHeight() const override;  // adaptive height x screen density

    void ResetLoadCount();
    bool IsInit() const { return m_IsInit; }
    const AdsStateData& FullAdsState() const { return m_FullAdsState; }
    const AdsStateData& RewardAdsState() const { return m_RewardAdsState; }
    int LoadFullAdCount() const { return m_LoadFullAdCount; }
    int LoadRewardCount() const { return m_LoadRewardCount; }

    std::function<void(AdsEnum, float)> onAdRevenueAction;  // the revenue record's bookkeeping
    std::function<void(const AdRevenueRecord&)> adjustTrackAdRevenue;  // the attribution report

private:
    void OnSdkInitialized(std::function<void(bool)> afterInitCallback);
    void SubscribeNotifications();
    bool IsInterstitialReady() const;
    bool IsRewardReady() const;
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const AdError& error);
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const AdError& error);
    void OnRewardedDisplayFailed(const AdError& error);
    void OnRewardedReceivedReward();
    void OnRewardedHidden();
    void OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info);
    std::string_view EventName(std::string_view adUnitId) const;
    AdsEnum RevenueKind(std::string_view adUnitId) const;
    static void Answer(AdsStateData& state, AdsCallback AdsStateData::*pending,
                       const AdsEventArgs& args);

    LocalAdNetwork& sdk_;
    const Engine::StoredSettings* store_;
    bool isAndroid_;
    AdsPlatformConfig m_Config;
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    int m_LoadFullAdCount = 0;
    int m_LoadRewardCount = 0;
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    BannerPosition m_BannerAdsPos = BannerPosition::BottomCenter;
    PushEventAction pushEventAction;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // queued answers check it
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace Varnel
