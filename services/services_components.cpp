/*
 * Enters the services' behaviours in the process-wide component registry, each under the string by
 * which a template names it. A template that uses one of these names therefore needs this call to
 * have run first. The strings are separate from the C++ identifiers, so renaming a class does not
 * rename its key.
 */
#include "services/services_components.h"

#include "engine/template/component_registry.h"
#include "engine/ui/button.h"
#include "services/abtest/ab_test_controller.h"
#include "services/ads/ads_controller.h"
#include "services/ads/banner_ads_ui.h"
#include "services/consent/consent_controller.h"
#include "services/controller/services_controller.h"
#include "services/notifications/notification_behaviour.h"
#include "services/notifications/notification_controller.h"
#include "services/support/module_controller.h"

namespace Varnel {

void RegisterServicesComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<ServicesController>("ServicesController");
    registry.Register<ABTestController>("ABTestController");
    registry.Register<AdsController>("AdsController");
    registry.Register<NotificationController>("NotificationController");
    registry.Register<VarnelModules::ModuleController>("ModuleController");
    registry.Register<VarnelModules::NotificationBehaviour>("NotificationBehaviour");
    // The only entry here that also exposes members: each Field ties a template key to a member
    // pointer, so key and member have to be changed with the templates in mind.
    registry.Register<ConsentController>("ConsentController")
        .Field("canvasConsent", &ConsentController::canvasConsent)
        .Field("loadingObj", &ConsentController::loadingObj)
        .Field("panelConsent", &ConsentController::panelConsent)
        .Field("btnConsentURL", &ConsentController::btnConsentURL)
        .Field("btnAccept", &ConsentController::btnAccept);
    registry.Register<BannerAdsUI>("BannerAdsUI");
    registry.Register<BannerAds>("BannerAds");
}

}  // namespace Varnel
