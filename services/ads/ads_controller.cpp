/*
 * Connects the end of a level and the banner's backdrop to the ad services. The end-of-level event
 * leads to a timed full-screen ad whose close callback records the event and starts the next
 * level. The backdrop is sized at start when there is no ad network, otherwise once the ads report
 * that they are ready.
 */
#include "services/ads/ads_controller.h"

#include <fmt/format.h>

#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/tracking_events.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas_scaler.h"
#include "services/ads/ads_service.h"
#include "services/ads/banner_ads_ui.h"
#include "services/controller/services_controller.h"

namespace Varnel {

void AdsController::LocateController() {
    Controllers::Add(this);
}

bool AdsController::IsActive() {
    return GetGameObject().ActiveSelf();
}

// With a network present the banner's height is left to INIT_AD_DONE, which runs the same sizing.
void AdsController::BehaviourStart() {
    ServicesController* services = Services();
    if (services && !services->AdNetwork()) UpdateWhiteBannerSize();
}

void AdsController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::Service::INIT_AD_DONE) {
        UpdateWhiteBannerSize();
        return;
    }
    if (gameEvent != EventList::GamePlay::END_LEVEL_ADS) return;
    // Runs whether an ad showed or not; it holds nothing of this controller.
    auto onClose = [] {
        TrackingEvent::ShowAdsFull event;
        event.position_name = "END_LEVEL";
        Pool::Get<AnalyticsOutbox>()->Push(event);
        EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    };
    ServicesController* services = Services();
    if (!services) {
        // Without services nothing would call back, so the callback runs directly and the next
        // level still starts.
        onClose();
        return;
    }
    // The delay comes from the game record, where the A/B results and variants set it.
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, onClose, {});
}

float AdsController::ScaledBannerHeight(float bannerHeight, float referenceHeight,
                                        float screenHeight) {
    // Avoids a division by zero and leaves just the fixed margin of 10.
    if (screenHeight <= 0.0f) return 10.0f;
    return 10.0f + bannerHeight * (referenceHeight / screenHeight);
}

void AdsController::UpdateWhiteBannerSize() {
    Engine::Debug::Log("UpdateWhiteBannerSize");
    ServicesController* services = Services();
    const float bannerHeight = services && services->AdNetwork() ? services->Ads().GetBannerHeight()
                                                                 : EDITOR_BANNER_HEIGHT;
    // Read on each call, so a repeated call follows a changed screen size.
    const glm::vec2 screen = Engine::Application::ScreenSize();
    const glm::vec4 safeArea = Engine::Application::SafeArea();
    const auto scalers = GetScene().FindObjectsOfType<Engine::CanvasScaler>(true);
    const float referenceHeight =
        scalers.empty() ? 1920.0f : scalers.front()->referenceResolution.y;
    Engine::Debug::Log(fmt::format("bannerHeight: {}", bannerHeight));
    Engine::Debug::Log(fmt::format("Screen.safeArea.height: {}", safeArea.w));
    Engine::Debug::Log(fmt::format("screen height: {}", screen.y));
    Engine::Debug::Log(fmt::format("canvasScaler ref height: {}", referenceHeight));
    // The canvas's own height in units: the reference height where the screen's height sets
    // the scale, more on a phone taller than the reference, whose width sets it.
    const float canvasHeight =
        scalers.empty() ? referenceHeight : screen.y / scalers.front()->ScaleFactor(screen);
    // Passes the canvas's real height in place of the reference height. On a 2400 pixel screen
    // with a scale factor of 1.25 the canvas is 1920 units high, so a 150 pixel banner gives 10 +
    // 150 x 0.8 = 130.
    const float scaled = ScaledBannerHeight(bannerHeight, canvasHeight, screen.y);
    Engine::Debug::Log(fmt::format("scaleBannerHeight: {}", scaled));
    for (BannerAdsUI* backdrop : GetScene().FindObjectsOfType<BannerAdsUI>(true)) {
        backdrop->SetSize(scaled);
    }
}

}  // namespace Varnel
