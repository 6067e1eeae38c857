/*
 * Loads, shows and hides banner, interstitial and rewarded ads through a mediation SDK and reports
 * what they earn. Init trims the ids and starts the SDK; once it reports its start, the
 * notification handlers are connected and the other operations open up. Load and Show keep the
 * caller's callback in the state of that ad kind, and the SDK notification that settles the
 * request takes it out and queues the answer. Banners skip that cycle and are answered on the
 * spot. Failed loads and closed ads lead back into Load, while paid impressions go to the revenue,
 * analytics and attribution callbacks.
 */
#include "services/ads/applovin_module.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/stored_settings.h"

namespace Varnel {

namespace {

// All four bytes are full, so the colour is white and opaque in whatever order the channels are
// read.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Strips white space from both ends in place. For "  ab \n" the first kept index is 2 and the last
// is 3, so substr takes 3 - 2 + 1 = 2 characters, "ab". Empty or all-blank text must leave early,
// because substr throws when its start is npos.
void Trim(std::string& text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Runs the callback on the caller's stack, so it finishes before Load or Show returns. Answer, by
// contrast, goes through the main-thread queue. Callers have to cope with both.
void AnswerNow(const AdsCallback& callback, const AdsEventArgs& args) {
    if (callback) callback(args);
}

// Relies on the order of AdsEnum: banner kinds must stay declared before INTERSTITIAL and the
// other kinds after it. A new kind put on the wrong side would be sent to the wrong SDK calls.
bool IsBanner(AdsEnum adsType) {
    return static_cast<int>(adsType) < static_cast<int>(AdsEnum::INTERSTITIAL);
}

}  // namespace

ApplovinModule::ApplovinModule(LocalAdNetwork& sdk, const Engine::StoredSettings* store,
                               bool isAndroid)
    : sdk_(sdk), store_(store), isAndroid_(isAndroid) {
    // The states hold only a weak reference to alive_, so destroying the module expires it and
    // answers still in the queue are dropped.
    m_FullAdsState.SetOwnerToken(alive_);
    m_RewardAdsState.SetOwnerToken(alive_);
}

ApplovinModule::~ApplovinModule() = default;

void ApplovinModule::Init(const AdsConfig& adsConfig, const AmazonConfig&, bool isAcceptConsent,
                          bool isAutoReload, std::function<void(bool)> afterInitCallback,
                          PushEventAction pushEvent) {
    // A copy, because the ids are trimmed here and then moved into m_Config while adsConfig stays
    // untouched.
    AdsPlatformConfig platform = isAndroid_ ? adsConfig.android : adsConfig.ios;
    Trim(platform.appID);
    Trim(platform.bannerID);
    Trim(platform.interstitialID);
    Trim(platform.rewardID);
    // The SDK key is a credential of the account: the log only says whether there is one.
    Engine::Debug::LogWarning(std::string("Applovin App ID:") +
                              (platform.appID.empty() ? "" : "(set)"));
    Engine::Debug::LogWarning("Applovin Banner ID:" + platform.bannerID);
    Engine::Debug::LogWarning("Applovin Inter ID:" + platform.interstitialID);
    Engine::Debug::LogWarning("Applovin Reward ID:" + platform.rewardID);
    pushEventAction = std::move(pushEvent);
    // Without an SDK key the SDK is not started and afterInitCallback is not called. m_IsInit then
    // stays false, so Load and Show answer FAIL, IsLoaded says false and Hide does nothing.
    if (!platform.appID.empty()) {
        sdk_.SetSdkKey(platform.appID);
        // Any stored value other than 0 turns verbose logging on; a null store or a missing entry
        // leaves the SDK's own setting alone.
        if (store_ && store_->GetInt(APPLOVIN_VERBOSE_LOGGING, 0) != 0)
            sdk_.SetVerboseLogging(true);
        // Connected before InitializeSdk, so a start reported during that call is not missed.
        subscriptions_.push_back(sdk_.OnSdkInitialized.Connect(
            [this, callback = std::move(afterInitCallback)] { OnSdkInitialized(callback); }));
        sdk_.InitializeSdk();
    }
    m_IsAutoReload = isAutoReload;
    m_Config = std::move(platform);
    m_IsAcceptConsent = isAcceptConsent;
}

void ApplovinModule::OnSdkInitialized(std::function<void(bool)> afterInitCallback) {
    // A repeated start signal must stop here. Connecting the handlers a second time would run each
    // of them twice per notification and report every payment twice.
    if (m_IsInit) return;
    m_IsInit = true;
    sdk_.SetHasUserConsent(m_IsAcceptConsent);  // the services pass true: consent is assumed
    // Comes before the callback, so a load started from inside it already has its handlers in
    // place.
    SubscribeNotifications();
    if (afterInitCallback) afterInitCallback(true);
}

// Connects the SDK signals to the handlers; the connections are kept in subscriptions_ because the
// lambdas capture this. Banner signals are only logged, apart from revenue, since no banner caller
// is left waiting for them.
void ApplovinModule::SubscribeNotifications() {
    auto& inter = sdk_.Interstitial;
    auto& reward = sdk_.Rewarded;
    auto& banner = sdk_.Banner;
    auto& subs = subscriptions_;
    subs.push_back(inter.OnAdLoaded.Connect([this](auto&, auto&) { OnInterstitialLoaded(); }));
    subs.push_back(inter.OnAdLoadFailed.Connect(
        [this](auto&, const AdError& error) { OnInterstitialLoadFailed(error); }));
    subs.push_back(inter.OnAdHidden.Connect([this](auto&, auto&) { OnInterstitialHidden(); }));
    subs.push_back(inter.OnAdDisplayFailed.Connect(
        [this](auto&, auto&, auto&) { OnInterstitialDisplayFailed(); }));
    subs.push_back(inter.OnAdRevenuePaid.Connect(
        [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); }));
    subs.push_back(reward.OnAdLoaded.Connect([this](auto&, auto&) { OnRewardedLoaded(); }));
    subs.push_back(reward.OnAdLoadFailed.Connect(
        [this](auto&, const AdError& error) { OnRewardedLoadFailed(error); }));
    subs.push_back(reward.OnAdDisplayFailed.Connect(
        [this](auto&, const AdError& error, auto&) { OnRewardedDisplayFailed(error); }));
    subs.push_back(
        reward.OnAdReceivedReward.Connect([this](auto&, auto&) { OnRewardedReceivedReward(); }));
    subs.push_back(reward.OnAdHidden.Connect([this](auto&, auto&) { OnRewardedHidden(); }));
    subs.push_back(reward.OnAdRevenuePaid.Connect(
        [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); }));
    subs.push_back(banner.OnAdLoaded.Connect(
        [](auto&, auto&) { AdsStateData::DebugLog("BannerAd_OnAdLoaded"); }));
    subs.push_back(banner.OnAdClicked.Connect(
        [](auto&, auto&) { AdsStateData::DebugLog("BannerAd_OnAdClicked"); }));
    subs.push_back(banner.OnAdLoadFailed.Connect([](auto&, const AdError& error) {
        AdsStateData::DebugLog("BannerAd_OnAdFailedToLoad:" + error.code);
    }));
    subs.push_back(banner.OnAdExpanded.Connect(
        [](auto&, auto&) { AdsStateData::DebugLog("BannerAd_OnAdExpanded"); }));
    subs.push_back(banner.OnAdCollapsed.Connect(
        [](auto&, auto&) { AdsStateData::DebugLog("BannerAd_OnAdCollapsed"); }));
    subs.push_back(banner.OnAdRevenuePaid.Connect(
        [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); }));
}

// [SECTION] Service operations

std::string ApplovinModule::GetInfo(AdsEnum adsType) const {
    // All banner kinds share one unit id, whatever their position. The ids are empty until Init
    // has stored the configuration.
    if (IsBanner(adsType)) return m_Config.bannerID;
    if (adsType == AdsEnum::INTERSTITIAL) return m_Config.interstitialID;
    if (adsType == AdsEnum::REWARD) return m_Config.rewardID;
    return {};
}

// Reachability is asked on each call, so an ad the SDK already holds counts as not ready while the
// device is offline.
bool ApplovinModule::IsInterstitialReady() const {
    return sdk_.IsInterstitialReady(m_Config.interstitialID) && sdk_.IsNetworkReachable();
}

bool ApplovinModule::IsRewardReady() const {
    return sdk_.IsRewardedAdReady(m_Config.rewardID) && sdk_.IsNetworkReachable();
}

// Asks the SDK rather than the isLoaded flags. A banner counts as loaded as soon as the SDK has
// started, even before Load, and any kind that is neither banner nor interstitial is treated as
// rewarded.
bool ApplovinModule::IsLoaded(AdsEnum adsType) const {
    if (!m_IsInit) return false;
    if (IsBanner(adsType)) return true;
    return adsType == AdsEnum::INTERSTITIAL ? IsInterstitialReady() : IsRewardReady();
}

void ApplovinModule::Load(AdsEnum adsType, AdsCallback loadCallback) {
    if (!m_IsInit) {
        AnswerNow(loadCallback, AdsEventArgs::FAIL);
        return;
    }
    if (IsBanner(adsType)) {
        if (m_Config.bannerID.empty()) {
            AnswerNow(loadCallback, AdsEventArgs::FAIL_NO_ID);
            return;
        }
        // Any banner kind other than BANNER_TOP is placed at the bottom.
        m_BannerAdsPos = adsType == AdsEnum::BANNER_TOP ? BannerPosition::TopCenter
                                                        : BannerPosition::BottomCenter;
        sdk_.CreateBanner(m_Config.bannerID, m_BannerAdsPos);
        sdk_.SetBannerBackgroundColor(m_Config.bannerID, kOpaqueWhite);
        // DONE means the banner was requested, not that it has arrived; a later load failure only
        // reaches the log.
        AnswerNow(loadCallback, AdsEventArgs::DONE);
        return;
    }
    const bool isInter = adsType == AdsEnum::INTERSTITIAL;
    const std::string& unitId = isInter ? m_Config.interstitialID : m_Config.rewardID;
    if (unitId.empty()) {
        AnswerNow(loadCallback, AdsEventArgs::FAIL_NO_ID);
        return;
    }
    AdsStateData& state = isInter ? m_FullAdsState : m_RewardAdsState;
    // Stored before the isLoading check, so a caller who arrives during a load gets the result of
    // the load under way instead of starting a second one.
    state.onLoad = std::move(loadCallback);
    if (state.isLoading) return;
    if (isInter ? IsInterstitialReady() : IsRewardReady()) {
        // A ready interstitial answers at once; a ready rewarded ad keeps its caller waiting.
        if (isInter) AnswerNow(std::exchange(state.onLoad, {}), AdsEventArgs::DONE);
        return;
    }
    if (isInter) state.isWaitToShow = false;
    // Set before the request goes out. If the SDK reported a result inside the call, raising
    // isLoading afterwards would leave it stuck at true and block later loads of this kind.
    state.isLoading = true;
    state.isLoaded = false;
    if (isInter) {
        sdk_.LoadInterstitial(unitId);
    } else {
        sdk_.LoadRewardedAd(unitId);
    }
}

void ApplovinModule::Show(AdsEnum adsType, AdsCallback showCallback) {
    if (!m_IsInit) {
        AnswerNow(showCallback, AdsEventArgs::FAIL);
        return;
    }
    if (IsBanner(adsType)) {
        sdk_.ShowBanner(m_Config.bannerID);
        sdk_.SetBannerBackgroundColor(m_Config.bannerID, kOpaqueWhite);
        AnswerNow(showCallback, AdsEventArgs::DONE);
        return;
    }
    if (adsType == AdsEnum::INTERSTITIAL) {
        m_FullAdsState.isWaitToShow = true;
        if (!IsInterstitialReady()) {
            AnswerNow(showCallback, AdsEventArgs::FAIL);
            return;
        }
        // Stored only after the readiness check, so a refused show leaves an earlier pending
        // callback in place, and before the SDK call, so the notifications find it.
        m_FullAdsState.onShow = std::move(showCallback);
        sdk_.ShowInterstitial(m_Config.interstitialID);
        return;
    }
    if (!IsRewardReady()) {
        AnswerNow(showCallback, AdsEventArgs::FAIL_NOT_LOADED);
        return;
    }
    m_RewardAdsState.onShow = std::move(showCallback);
    sdk_.ShowRewardedAd(m_Config.rewardID);
}

void ApplovinModule::Hide(AdsEnum adsType) {
    if (m_IsInit && IsBanner(adsType)) sdk_.HideBanner(m_Config.bannerID);
}

// Converts the SDK's height to screen pixels: a height of 50 at density 2.5 gives 125.
float ApplovinModule::GetBannerHeight() const {
    const float height = sdk_.GetAdaptiveBannerHeight();
    const float density = sdk_.GetScreenDensity();
    Engine::Debug::Log(fmt::format("GetAdaptiveBannerHeight: {}", height));
    Engine::Debug::Log(fmt::format("GetScreenDensity: {}", density));
    return height * density;
}

// The one place where the reload counters go back to zero. A successful load does not reset them,
// so the three reloads per kind are shared by all failures between two calls.
void ApplovinModule::ResetLoadCount() {
    m_LoadFullAdCount = 0;
    m_LoadRewardCount = 0;
}

// [SECTION] SDK notifications

void ApplovinModule::Answer(AdsStateData& state, AdsCallback AdsStateData::*pending,
                            const AdsEventArgs& args) {
    // The slot is emptied as the callback is taken, so each request is answered at most once: a
    // second notification finds an empty callback and queues nothing. The member pointer lets one
    // function serve both onLoad and onShow.
    state.SafeInvoke(std::exchange(state.*pending, {}), args);
}

void ApplovinModule::OnInterstitialLoaded() {
    AdsStateData::DebugLog("InterstitialAd_OnAdLoaded");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = true;
    Answer(m_FullAdsState, &AdsStateData::onLoad, AdsEventArgs::DONE);
}

void ApplovinModule::OnInterstitialLoadFailed(const AdError& error) {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToLoad : " + error.code);
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // Must precede the reload below, because Load overwrites onLoad with an empty callback. The
    // caller hears FAIL after the first failure and does not wait for the retries.
    Answer(m_FullAdsState, &AdsStateData::onLoad, AdsEventArgs::FAIL);
    // Counts 0, 1 and 2 pass and become 1, 2 and 3; the fourth failure finds 3 and stops.
    if (m_LoadFullAdCount <= 2) {
        ++m_LoadFullAdCount;
        AdsStateData::DebugLog(
            fmt::format("Reload full ad after failed to load:{}", m_LoadFullAdCount));
        Load(AdsEnum::INTERSTITIAL, {});
    }
}

void ApplovinModule::OnInterstitialHidden() {
    AdsStateData::DebugLog("InterstitialAd_OnAdClosed");
    // Load returns early while isLoading is true, so the flag has to be down before the automatic
    // reload.
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    Answer(m_FullAdsState, &AdsStateData::onShow, AdsEventArgs::DONE);
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, {});
}

void ApplovinModule::OnInterstitialDisplayFailed() {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToDisplay");
    Answer(m_FullAdsState, &AdsStateData::onShow, AdsEventArgs::FAIL);
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, {});
}

void ApplovinModule::OnRewardedLoaded() {
    AdsStateData::DebugLog("RewardedAdsView_OnAdLoaded");
    m_RewardAdsState.isLoaded = true;
    m_RewardAdsState.isLoading = false;
    Answer(m_RewardAdsState, &AdsStateData::onLoad, AdsEventArgs::DONE);
}

void ApplovinModule::OnRewardedLoadFailed(const AdError& error) {
    AdsStateData::DebugLog("RewardedAdsView_OnAdFailedToLoad : " + error.code);
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    Answer(m_RewardAdsState, &AdsStateData::onLoad, AdsEventArgs::FAIL);
    // Same limit as for interstitials but with its own counter, so failures of one kind do not use
    // up the reloads of the other.
    if (m_LoadRewardCount <= 2) {
        ++m_LoadRewardCount;
        AdsStateData::DebugLog(
            fmt::format("Reload reward after failed to load:{}", m_LoadRewardCount));
        Load(AdsEnum::REWARD, {});
    }
}

void ApplovinModule::OnRewardedDisplayFailed(const AdError& error) {
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    AdsStateData::DebugLog("RewardedAdsView_OnAdFailedToShow : " + error.code);
    Answer(m_RewardAdsState, &AdsStateData::onShow, AdsEventArgs::FAIL);
}

// Leaves the flags alone, since the ad is still on screen; OnRewardedHidden clears them and starts
// the next load. The SDK has to report the reward before the close, or the caller would already
// have been told CLOSED_EARLY.
void ApplovinModule::OnRewardedReceivedReward() {
    Answer(m_RewardAdsState, &AdsStateData::onShow, AdsEventArgs::DONE_NO_SKIP);
}

void ApplovinModule::OnRewardedHidden() {
    AdsStateData::DebugLog("RewardedAdsView_OnAdClosed");
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    // Closed before its reward: the waiting caller is freed, so no button waits forever, and
    // hears no success, so nothing counts the ad as shown. After a reward the answer was given
    // and nothing is pending any more.
    Answer(m_RewardAdsState, &AdsStateData::onShow, AdsEventArgs::CLOSED_EARLY);
    if (m_IsAutoReload) Load(AdsEnum::REWARD, {});
}

// [SECTION] Revenue

std::string_view ApplovinModule::EventName(std::string_view adUnitId) const {
    // The names are string literals, so the returned view stays valid after the call. An id that
    // matches no configured unit gets the plain "rev".
    if (adUnitId == m_Config.bannerID) return "rev_banner_ad";
    if (adUnitId == m_Config.interstitialID) return "rev_full_ad";
    if (adUnitId == m_Config.rewardID) return "rev_reward_ad";
    return "rev";
}

// Banner payments and unknown ids both end as BANNER_BOTTOM, as the shared banner id cannot tell
// top from bottom.
AdsEnum ApplovinModule::RevenueKind(std::string_view adUnitId) const {
    if (adUnitId == m_Config.interstitialID) return AdsEnum::INTERSTITIAL;
    if (adUnitId == m_Config.rewardID) return AdsEnum::REWARD;
    return AdsEnum::BANNER_BOTTOM;
}

void ApplovinModule::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    Engine::Debug::LogWarning("Ads Revenue Event:" + adUnitId);
    Engine::Debug::LogWarning(fmt::format("rev:{}", info.revenue));
    Engine::Debug::LogWarning("country code:" + sdk_.CountryCode());
    Engine::Debug::LogWarning("network name:" + info.networkName);
    Engine::Debug::LogWarning("ad unit identifier:" + info.adUnitIdentifier);
    Engine::Debug::LogWarning("placement:" + info.placement);
    const std::string_view eventName = EventName(adUnitId);
    // The callbacks take a float; the event parameters and the attribution record get info.revenue
    // unconverted.
    const float revenue = static_cast<float>(info.revenue);
    if (onAdRevenueAction) onAdRevenueAction(RevenueKind(adUnitId), revenue);
    // Each payment is pushed twice, under the name of its kind and under "rev_all_ad". An
    // interstitial paying 0.02 sends 0.02 as "rev_full_ad" and again as "rev_all_ad" with ad_type
    // "rev_full_ad", so adding up both names counts the money double.
    if (pushEventAction) {
        AnalyticParams kindParams{{"revenue", info.revenue},
                                  {"ad_unit_id", info.adUnitIdentifier},
                                  {"network_name", info.networkName}};
        pushEventAction(eventName, revenue, kindParams);
        AnalyticParams allParams{{"ad_type", std::string(eventName)},
                                 {"network_name", info.networkName}};
        pushEventAction("rev_all_ad", revenue, allParams);
    }
    // Filled by position, so the values must follow the field order of AdRevenueRecord. The
    // currency is fixed to US dollars.
    const AdRevenueRecord record{"applovin_max_sdk", info.revenue,          "USD",
                                 info.networkName,   info.adUnitIdentifier, info.placement};
    Engine::Debug::LogWarning(
        fmt::format("[Adjust ad track] revenue: {0}-{1} | network: {2} | "
                    "adUnit: {3}",
                    record.revenue, record.currency, record.networkName, record.adUnitId));
    if (adjustTrackAdRevenue) adjustTrackAdRevenue(record);
}

}  // namespace Varnel
