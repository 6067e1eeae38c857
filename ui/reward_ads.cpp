/*
 * A popup's request goes to the services controller together with a callback that queues the
 * tracking event and then runs onRewarded. Without a controller only a warning is logged.
 */
#include "ui/reward_ads.h"

#include <string>
#include <utility>

#include "core/analytics_outbox.h"
#include "core/pool.h"
#include "data/tracking_events.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "services/controller/services_controller.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

void ShowRewardAds(BasePopupUI& popup, ADS_POSITION position, std::function<void()> onRewarded) {
    ServicesController* services = popup.Services();
    if (!services) {
        Engine::Debug::LogWarning("A rewarded ad was asked for without the services controller");
        return;
    }
    // The callback can outlive this call, so it owns its copy of the name and the handler.
    auto reward = [ref = Engine::ComponentRef<BasePopupUI>(popup),
                   name = std::string(EnumName(position)), onRewarded = std::move(onRewarded)] {
        // Tested first because onRewarded may use the popup directly.
        if (!ref) return;
        TrackingEvent::ShowAdsReward event;
        event.position_name = name;
        Pool::Get<AnalyticsOutbox>()->Push(event);
        onRewarded();
    };
    services->ShowRewardAds(std::move(reward), {}, true);
}

}  // namespace Varnel
