/*
 * Plays the part of an ad network inside the process, with delays, fill and failures taken from
 * its definition. Starting, loading and closing are answered by signals from routines on the host.
 * A full-screen unit goes from idle through loading to ready, and showing it makes it idle again,
 * so each show needs a new load; one full-screen ad runs at a time. The banner has its own path, a
 * chain of timed payments that lasts while it is shown. Serial numbers let a late timer see that
 * its ad or banner is gone.
 */
#include "services/platform/local_ad_network.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/ui/canvas_scaler.h"

namespace Varnel {

namespace {

// The actions hold a plain pointer to the network, so the token is tested right before the call
// and the action is dropped once the network is gone. The arguments are taken by value because the
// routine outlives the call that starts it.
Engine::Routine AnswerLater(float seconds, std::weak_ptr<int> alive, std::function<void()> action) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    if (alive.lock()) action();
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            break;
    }
    // Rewarded leaves the switch to end here, which also gives a value outside the enum a name.
    return "REWARDED";
}

LocalAdNetwork::LocalAdNetwork(Engine::Behaviour& host, LocalAdNetworkDef def)
    : host_(host), def_(std::move(def)), random_(def_.seed) {}

LocalAdNetwork::~LocalAdNetwork() = default;

double LocalAdNetwork::Now() const {
    return host_.GetTime().RealtimeSinceStartup();
}

void LocalAdNetwork::After(float seconds, std::function<void()> action) {
    host_.StartRoutine(AnswerLater(seconds, alive_, std::move(action)));
}

// Certain outcomes draw no number, so a chance of 0 or 1 does not shift the seeded sequence. With
// 0.25, a draw of 0.1 passes and one of 0.25 does not.
bool LocalAdNetwork::Roll(float chance) {
    if (chance >= 1.0f) return true;
    if (chance <= 0.0f) return false;
    return random_.Value() < chance;
}

void LocalAdNetwork::SetSdkKey(std::string_view sdkKey) {
    sdkKey_ = sdkKey;
}

void LocalAdNetwork::InitializeSdk() {
    // The key must be set first; without it the call does nothing and sends no signal. Repeated
    // calls are ignored too.
    if (sdkKey_.empty() || isStarting_ || isInitialized_) return;
    isStarting_ = true;
    After(def_.initDelaySeconds, [this] {
        // Set before the signal, so a listener can load its first ad from inside the handler.
        isInitialized_ = true;
        if (isVerbose_) Engine::Debug::Log("LocalAdNetwork: started, " + def_.networkName);
        OnSdkInitialized.Emit();
    });
}

LocalAdNetwork::FullScreenSignals& LocalAdNetwork::SignalsOf(AdFormat format) {
    return format == AdFormat::Rewarded ? Rewarded : Interstitial;
}

AdInfo LocalAdNetwork::MakeInfo(AdFormat format, std::string_view adUnitId,
                                std::string_view placement) const {
    double ecpm = def_.bannerEcpm;
    if (format == AdFormat::Interstitial) ecpm = def_.interstitialEcpm;
    if (format == AdFormat::Rewarded) ecpm = def_.rewardedEcpm;
    // The eCPM is the price of a thousand impressions, so 5.0 gives 0.005 for this one.
    return AdInfo{std::string(adUnitId), format, def_.networkName, std::string(placement),
                  ecpm / 1000.0};
}

bool LocalAdNetwork::IsReady(std::string_view adUnitId) const {
    const auto it = units_.find(adUnitId);
    return isInitialized_ && it != units_.end() && it->second.state == UnitState::Ready;
}

bool LocalAdNetwork::IsLoading(std::string_view adUnitId) const {
    const auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.state == UnitState::Loading;
}

void LocalAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
    if (!isInitialized_) {
        SignalsOf(format).OnAdLoadFailed.Emit(std::string(adUnitId), AdError{"SdkNotStarted"});
        return;
    }
    Unit& unit = units_[std::string(adUnitId)];
    // A unit already loading or ready ignores the call without a signal; a caller waiting for an
    // answer gets the one of the first load.
    if (unit.state != UnitState::Idle) return;
    unit.format = format;
    unit.state = UnitState::Loading;
    // Drawn at the request and not at the answer, so the random sequence follows the order of the
    // calls.
    const bool isFilled = Roll(def_.fillRate);
    After(def_.loadDelaySeconds, [this, format, isFilled, id = std::string(adUnitId)] {
        Unit& loaded = units_[id];
        if (loaded.state != UnitState::Loading) return;
        if (isFilled) {
            loaded.state = UnitState::Ready;
            SignalsOf(format).OnAdLoaded.Emit(id, MakeInfo(format, id, {}));
        } else {
            loaded.state = UnitState::Idle;
            SignalsOf(format).OnAdLoadFailed.Emit(id, AdError{"NoFill"});
        }
    });
}

void LocalAdNetwork::ShowInterstitial(std::string_view adUnitId, std::string_view placement) {
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void LocalAdNetwork::ShowRewardedAd(std::string_view adUnitId, std::string_view placement) {
    Show(AdFormat::Rewarded, adUnitId, placement);
}

void LocalAdNetwork::Show(AdFormat format, std::string_view adUnitId, std::string_view placement) {
    FullScreenSignals& signals = SignalsOf(format);
    const AdInfo info = MakeInfo(format, adUnitId, placement);
    const std::string id(adUnitId);
    // This refusal leaves the unit's state alone: an ad that was ready while another was showing
    // can still be shown later.
    if (showing_ || !IsReady(adUnitId)) {
        signals.OnAdDisplayFailed.Emit(id, AdError{"NotReady"}, info);
        return;
    }
    units_[id].state = UnitState::Idle;  // a shown ad is used up
    // The forced failure is used up here and draws no random number. Either failure comes after
    // the unit went idle, so it must be loaded again.
    if (std::exchange(failNextShow_, false) || !Roll(1.0f - def_.displayFailRate)) {
        signals.OnAdDisplayFailed.Emit(id, AdError{"DisplayFailed"}, info);
        return;
    }
    const float duration =
        format == AdFormat::Rewarded ? def_.rewardedSeconds : def_.interstitialSeconds;
    showing_ = ShowingAd{format, id, duration, Now()};
    showingPlacement_ = placement;
    ++shownCount_[format];
    // Ties the closing timer to this show. If ad 1 is closed early and ad 2 starts, the timer of
    // ad 1 finds serial 2 and leaves ad 2 running.
    const uint64_t serial = ++showSerial_;
    signals.OnAdDisplayed.Emit(id, info);
    signals.OnAdRevenuePaid.Emit(id, info);
    if (def_.autoClose) {
        After(duration, [this, serial] {
            if (showing_ && showSerial_ == serial) EndShow(Ending::Finished);
        });
    }
}

float LocalAdNetwork::CountdownLeft() const {
    if (!showing_) return 0.0f;
    const double left = showing_->startTime + showing_->durationSeconds - Now();
    // Started at 10 with a duration of 30, the ad has 15 left at 25; past 40 the result stays 0.
    return static_cast<float>(std::max(0.0, left));
}

void LocalAdNetwork::Close() {
    // Closing before the countdown ends counts as Closed, which costs a rewarded ad its reward.
    if (showing_) EndShow(CountdownLeft() > 0.0f ? Ending::Closed : Ending::Finished);
}

void LocalAdNetwork::FailDisplay() {
    if (!showing_) {
        // With no ad on screen the failure is kept for the next show that finds its unit ready.
        failNextShow_ = true;
        return;
    }
    EndShow(Ending::Failed);
}

void LocalAdNetwork::EndShow(Ending ending) {
    if (!showing_) return;
    // Emptied before any signal, so a handler may show the next ad at once. The placement is
    // copied into the info below for the same reason, as a new show overwrites it.
    const ShowingAd ended = *std::exchange(showing_, std::nullopt);
    FullScreenSignals& signals = SignalsOf(ended.format);
    const AdInfo info = MakeInfo(ended.format, ended.adUnitIdentifier, showingPlacement_);
    if (ending == Ending::Failed) {
        signals.OnAdDisplayFailed.Emit(ended.adUnitIdentifier, AdError{"DisplayFailed"}, info);
        return;
    }
    // The reward is sent before the hidden signal, so a listener knows the outcome when the ad
    // goes away.
    if (ended.format == AdFormat::Rewarded && ending == Ending::Finished) {
        signals.OnAdReceivedReward.Emit(ended.adUnitIdentifier, info);
    }
    signals.OnAdHidden.Emit(ended.adUnitIdentifier, info);
}

// A phone 411 units wide at the interface's 1080 x 1920 reference; another window scales it as
// the interface is scaled, so the banner keeps its share of the height in a landscape window.
float LocalAdNetwork::GetScreenDensity() const {
    constexpr glm::vec2 kReference{1080.0f, 1920.0f};
    constexpr float kReferenceDensity = kReference.x / 411.0f;
    if (def_.screenDensity > 0.0f) return def_.screenDensity;
    const float scale = Engine::ScreenScale(Engine::Application::ScreenSize(), kReference,
                                            Engine::ScreenMatchMode::Expand, 0.0f);
    // The reference density is about 2.63, so a scale of 0.5 gives about 1.31. The floor keeps the
    // result above zero for a tiny window.
    return std::max(0.1f, kReferenceDensity * scale);
}

int LocalAdNetwork::ShownCount(AdFormat format) const {
    const auto it = shownCount_.find(format);
    return it == shownCount_.end() ? 0 : it->second;
}

void LocalAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition position) {
    if (!isInitialized_) return;
    const bool isNew = bannerUnit_ != adUnitId;
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
    // Creating the same unit again only changes its position and sends no second loaded signal.
    if (isNew) Banner.OnAdLoaded.Emit(bannerUnit_, MakeInfo(AdFormat::Banner, bannerUnit_, {}));
}

void LocalAdNetwork::SetBannerBackgroundColor(std::string_view, uint32_t) {}

void LocalAdNetwork::ShowBanner(std::string_view adUnitId) {
    // A banner already showing must not pass, or a second chain of payments would run beside the
    // first.
    if (!isInitialized_ || adUnitId != bannerUnit_ || bannerShowing_) return;
    bannerShowing_ = true;
    PayBanner();
}

void LocalAdNetwork::HideBanner(std::string_view adUnitId) {
    if (adUnitId != bannerUnit_ || !bannerShowing_) return;
    bannerShowing_ = false;
    ++bannerSerial_;  // stops the refreshes of the shown banner
}

void LocalAdNetwork::PayBanner() {
    Banner.OnAdRevenuePaid.Emit(bannerUnit_, MakeInfo(AdFormat::Banner, bannerUnit_, {}));
    // Hiding and showing again within one refresh leaves the old timer pending; its serial no
    // longer matches, so only the new chain goes on.
    const uint64_t serial = bannerSerial_;
    After(def_.bannerRefreshSeconds, [this, serial] {
        if (bannerShowing_ && bannerSerial_ == serial) PayBanner();
    });
}

}  // namespace Varnel
