// ServicesController: the ads facade (full-screen, reward and banner ads, and no-ads).
#include "services/controller/services_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "services/ads/ads_service.h"
#include "services/analytics/adjust_analytic_module.h"
#include "services/revenue/service_data.h"

namespace Varnel {

namespace {

void Run(const std::function<void()>& action) {
    // Calling an empty std::function throws std::bad_function_call, so this test is what lets
    // callers leave out callbacks.
    if (action) action();
}

}  // namespace

bool ServicesController::IsCanShowFullAds() {
    return Ads().IsLoaded(AdsEnum::INTERSTITIAL);
}

void ServicesController::ShowFullAds(std::function<void()> closeCallback,
                                     std::function<void()> canShowCallback,
                                     std::function<void()> cantShowCallback) {
    Init();
    // With ads off, the close callback still runs, at once, so a game flow waiting for it
    // continues. Neither of the other two callbacks runs, nothing is counted and the cooldown is
    // not restarted.
    if (config.IsNoAds || m_ServiceData->isNoAds) {
        Engine::Debug::Log("show full ads");
        Run(closeCallback);
        return;
    }
    m_Ads->Show(AdsEnum::INTERSTITIAL,
                [this, closeCallback = std::move(closeCallback),
                 canShowCallback = std::move(canShowCallback),
                 cantShowCallback = std::move(cantShowCallback)](const AdsEventArgs& result) {
                    if (result.isSuccess) {
                        PushEvent(SHOW_FULL_AD, 1.0f);
                        if (m_AdjustAnalytic) m_AdjustAnalytic->PushEventFullAd();
                        lastFullAdsTime = RealNow();
                        // Read after the push above, so that the show just reported can be part of
                        // the number.
                        const int count = GetEventCount(SHOW_FULL_AD);
                        // Below 100 the milestone step is 10, so counts 10, 20, up to 90 push
                        // "inter_10" to "inter_90"; 15 pushes nothing, and from 100 on the reports
                        // stop. Testing for a positive count first keeps 0, which is divisible by
                        // any step, from matching.
                        if (count > 0 && count < 100 && count % GetMilestone(count) == 0) {
                            PushEvent(fmt::format("inter_{}", count), 1.0f);
                        }
                        Run(canShowCallback);
                    } else {
                        Run(cantShowCallback);
                    }
                    // Runs after a shown and a failed ad alike, and last, so the caller's outcome
                    // callback has finished before the flow continues.
                    Run(closeCallback);
                });
}

bool ServicesController::IsCanShowFullAdsWithTime(float timeCondition) {
    Init();
    // A negative time means no interstitial yet, so no cooldown applies. With a timeCondition of
    // 30 and a last show at 100, the answer is no at 129 and yes from 130.
    const bool isTimeUp = lastFullAdsTime < 0.0f || RealNow() - lastFullAdsTime >= timeCondition;
    return isTimeUp && IsCanShowFullAds();
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition,
                                             std::function<void()> closeCallback,
                                             std::function<void()> canShowCallback) {
    Init();
    const bool isAllowed = !config.IsNoAds && !m_ServiceData->isNoAds;
    const bool isTimeUp = lastFullAdsTime < 0.0f || RealNow() - lastFullAdsTime >= timeCondition;
    if (isAllowed && isTimeUp) {
        // Whether an ad is loaded is not checked here, unlike in IsCanShowFullAdsWithTime(). A
        // failed show therefore still returns true, and the caller learns of it only by
        // closeCallback running without canShowCallback.
        ShowFullAds(std::move(closeCallback), std::move(canShowCallback), {});
        return true;
    }
    Run(closeCallback);
    return false;
}

void ServicesController::ShowRewardAds(std::function<void()> closeCallback,
                                       std::function<void()> skipCallback, bool isResetInterCD) {
    Init();
    // Reward ads have their own switch in the services record, isNoAdsReward; isNoAds is not read
    // here. With ads off, the player gets the reward without watching.
    if (config.IsNoAds || m_ServiceData->isNoAdsReward) {
        Run(closeCallback);
        return;
    }
    Engine::Debug::Log("Show reward ads");
    if (m_Ads->IsLoaded(AdsEnum::REWARD)) {
        m_Ads->Show(AdsEnum::REWARD, [this, closeCallback = std::move(closeCallback),
                                      skipCallback = std::move(skipCallback),
                                      isResetInterCD](const AdsEventArgs& result) {
            if (result.isSuccess) {
                // A watched reward ad can also start the interstitial cooldown, so that a
                // full-screen ad does not follow right behind it.
                if (isResetInterCD) lastFullAdsTime = RealNow();
                if (m_AdjustAnalytic) m_AdjustAnalytic->PushEventRewardAd();
                PushEvent(SHOW_REWARD_AD, 1.0f);
                const int count = GetEventCount(SHOW_REWARD_AD);
                // Half the milestone step is 5 below 100, so 5, 10, 15, up to 95 push "reward_5"
                // to "reward_95".
                if (count > 0 && count < 100 && count % (GetMilestone(count) / 2) == 0) {
                    PushEvent(fmt::format("reward_{}", count), 1.0f);
                }
                // A show that succeeded but was skipped has been counted above, yet earns nothing:
                // it falls through to skipCallback. The early return keeps the two callbacks
                // exclusive.
                if (!result.isSkip) {
                    Run(closeCallback);
                    return;
                }
            }
            Run(skipCallback);
        });
    } else if (m_ServiceData->isInterFallbackForReward) {
        ShowFullAds({}, std::move(closeCallback), std::move(skipCallback));
    } else {
        Run(skipCallback);
    }
}

bool ServicesController::IsRewardLoaded() {
    return Ads().IsLoaded(AdsEnum::REWARD);
}

void ServicesController::ResetTimeShowFullAds() {
    // Starts the cooldown as if an interstitial had just been shown, without counting one.
    lastFullAdsTime = RealNow();
}

bool ServicesController::IsConfigNoAds() {
    Engine::Debug::Log("config:" + config.name);
    return config.IsNoAds;
}

float ServicesController::BannerHeightFor(float bannerPixels, float canvasScale, glm::vec2 screen,
                                          float safeAreaBottom, std::string_view deviceModel) {
    constexpr std::string_view kNotchHandled[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2"};
    // The width test prevents a division by zero. The ratio must exceed 2: 1080 by 2160 is exactly
    // 2 and not tall, 1080 by 2340 is about 2.17 and is.
    const bool isTall = screen.x > 0.0f && screen.y / screen.x > 2.0f;
    const bool isHandled = std::find(std::begin(kNotchHandled), std::end(kNotchHandled),
                                     deviceModel) != std::end(kNotchHandled);
    const float factor = isTall && !isHandled ? 1.2f : 1.0f;
    const float scale = canvasScale > 0.0f ? canvasScale : 1.0f;
    // Only the banner is divided by the scale; safeAreaBottom is added as given. For a banner of
    // 150 pixels, a scale of 3 and a safe area of 34, the sum is 34 + 50 = 84, or 100.8 on a tall
    // screen.
    return factor * (safeAreaBottom + bannerPixels / scale);
}

float ServicesController::GetBannerHeight(const Engine::CanvasScaler& canvasScaler) {
    const float scale = canvasScaler.GetGameObject().GetTransform().LossyScale().y;
    const float banner = Ads().GetBannerHeight();
    Engine::Debug::Log(fmt::format("m_Ads.GetBannerHeight() : {}", banner));
    Engine::Debug::Log(fmt::format("scale: {}", scale));
    return BannerHeightFor(banner, scale, Engine::Application::ScreenSize(),
                           Engine::Application::SafeArea().y, Engine::Application::Info().platform);
}

void ServicesController::ActiveNoAds(bool isActive) {
    Init();
    m_ServiceData->isNoAds = isActive;
    SaveData();
    // The flag must be changed before this call, because SetActiveBanner() reads it: with the old
    // value still set, switching no-ads off would not bring the banner back.
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

void ServicesController::SetActiveBanner(AdsEnum, bool isActive) {
    Init();
    // Only showing is blocked; hiding must still pass, since ActiveNoAds(true) sets the flag first
    // and then hides the banner through here.
    if (m_ServiceData->isNoAds && isActive) return;
    if (isActive) {
        m_Ads->Show(AdsEnum::BANNER_BOTTOM, {});
    } else {
        m_Ads->Hide(AdsEnum::BANNER_BOTTOM);
    }
}

}  // namespace Varnel
