#pragma once
// The desktop ad network standing in for the mediation SDK: a start with a key, then banners,
// interstitials and rewarded units that load after a delay with a fill rate, show as a full-screen
// card with a countdown, and pay an eCPM per impression. Notifications are signals raised on the
// main thread; a listener holds a Subscription so that nothing reaches it after it is gone.
// The window draws Current() and calls Close(); headless, a show closes itself after its
// countdown (LocalAdNetworkDef::autoClose), and scripts may Close() or FailDisplay() it early.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/random.h"
#include "engine/signal.h"
#include "services/platform/local_ad_network_def.h"

namespace Engine {
class Behaviour;
}

namespace Varnel {

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { TopCenter, BottomCenter };

struct AdInfo {
    std::string adUnitIdentifier;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // US dollars of this impression
};

struct AdError {
    std::string code;  // "NoFill", "DisplayFailed", "NotReady", "SdkNotStarted"
};

// The full-screen ad the player sees now.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitIdentifier;
    float durationSeconds = 0.0f;  // the countdown
    double startTime = 0.0;        // real seconds since start
};

class LocalAdNetwork {
public:
    // host runs the delays and must outlive the network's pending answers (they check the
    // network is still alive before running).
    LocalAdNetwork(Engine::Behaviour& host, LocalAdNetworkDef def);
    ~LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetSdkKey(std::string_view sdkKey);
    void SetVerboseLogging(bool isVerbose) { isVerbose_ = isVerbose; }
    void SetHasUserConsent(bool hasConsent) { hasUserConsent_ = hasConsent; }
    bool HasUserConsent() const { return hasUserConsent_; }
    // Raises OnSdkInitialized after the start delay; without a key it never starts.
    void InitializeSdk();
    bool IsInitialized() const { return isInitialized_; }
    const std::string& CountryCode() const { return def_.countryCode; }
    const LocalAdNetworkDef& Def() const { return def_; }

    // Full-screen units: a load answers OnAdLoaded or OnAdLoadFailed after the load delay; a
    // second load while one runs or one is ready is ignored.
    void LoadInterstitial(std::string_view adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    void LoadRewardedAd(std::string_view adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    bool IsInterstitialReady(std::string_view adUnitId) const { return IsReady(adUnitId); }
    bool IsRewardedAdReady(std::string_view adUnitId) const { return IsReady(adUnitId); }
    bool IsLoading(std::string_view adUnitId) const;
    void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {});
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {});

    void CreateBanner(std::string_view adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(std::string_view adUnitId, uint32_t rgba);
    void ShowBanner(std::string_view adUnitId);
    void HideBanner(std::string_view adUnitId);
    bool IsBannerShowing() const { return bannerShowing_; }
    BannerPosition GetBannerPosition() const { return bannerPosition_; }
    float GetAdaptiveBannerHeight() const { return def_.bannerHeightDp; }  // density-independent
    float GetScreenDensity() const;
    bool IsNetworkReachable() const { return true; }  // a desktop house ad needs no network

    // The show on screen, if any.
    const std::optional<ShowingAd>& Current() const { return showing_; }
    float CountdownLeft() const;  // real seconds; 0 once the close button may show
    // The player's close (the window's button, the script's "ad skip"): a rewarded ad closed
    // before its countdown ended grants nothing.
    void Close();
    // Ends the show on screen with a display failure ("ad fail"); with none on screen, the next
    // show fails to display.
    void FailDisplay();
    int ShownCount(AdFormat format) const;

    struct FullScreenSignals {
        Engine::Signal<const std::string&, const AdInfo&> OnAdLoaded;
        Engine::Signal<const std::string&, const AdError&> OnAdLoadFailed;
        Engine::Signal<const std::string&, const AdInfo&> OnAdDisplayed;
        Engine::Signal<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailed;
        Engine::Signal<const std::string&, const AdInfo&> OnAdHidden;
        Engine::Signal<const std::string&, const AdInfo&> OnAdRevenuePaid;
        Engine::Signal<const std::string&, const AdInfo&> OnAdReceivedReward;  // rewarded only
    };
    struct BannerSignals {
        Engine::Signal<const std::string&, const AdInfo&> OnAdLoaded;
        Engine::Signal<const std::string&, const AdError&> OnAdLoadFailed;
        Engine::Signal<const std::string&, const AdInfo&> OnAdClicked;
        Engine::Signal<const std::string&, const AdInfo&> OnAdRevenuePaid;
        Engine::Signal<const std::string&, const AdInfo&> OnAdExpanded;
        Engine::Signal<const std::string&, const AdInfo&> OnAdCollapsed;
    };
    Engine::Signal<> OnSdkInitialized;
    FullScreenSignals Interstitial;
    FullScreenSignals Rewarded;
    BannerSignals Banner;

private:
    enum class UnitState { Idle, Loading, Ready };
    enum class Ending { Finished, Closed, Failed };  // countdown over, closed early, failed
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
    };

    void Load(AdFormat format, std::string_view adUnitId);
    bool IsReady(std::string_view adUnitId) const;
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement);
    void EndShow(Ending ending);
    void PayBanner();
    void After(float seconds, std::function<void()> action);
    bool Roll(float chance);
    FullScreenSignals& SignalsOf(AdFormat format);
    AdInfo MakeInfo(AdFormat format, std::string_view adUnitId, std::string_view placement) const;
    double Now() const;

    Engine::Behaviour& host_;
    LocalAdNetworkDef def_;
    Engine::Random random_;
    std::string sdkKey_;
    bool isVerbose_ = false;
    bool hasUserConsent_ = false;
    bool isStarting_ = false;
    bool isInitialized_ = false;
    std::map<std::string, Unit, std::less<>> units_;
    std::optional<ShowingAd> showing_;
    std::string showingPlacement_;
    uint64_t showSerial_ = 0;  // tells a stale automatic close from the current show
    bool failNextShow_ = false;
    std::string bannerUnit_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    bool bannerShowing_ = false;
    uint64_t bannerSerial_ = 0;
    std::map<AdFormat, int> shownCount_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

std::string_view AdFormatName(AdFormat format);  // "BANNER", "INTER", "REWARDED"

}  // namespace Varnel
