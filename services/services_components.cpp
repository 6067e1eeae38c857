/*
 * Registers the services controller and the ad components with the engine's shared component
 * registry, each under a text name that spells its class name exactly.
 */
#include "services/services_components.h"

#include "engine/template/component_registry.h"
#include "services/ads/ads_controller.h"
#include "services/ads/banner_ads_ui.h"
#include "services/controller/services_controller.h"

namespace Varnel {

void RegisterServicesComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<ServicesController>("ServicesController");
    registry.Register<AdsController>("AdsController");
    registry.Register<BannerAdsUI>("BannerAdsUI");
    registry.Register<BannerAds>("BannerAds");
}

}  // namespace Varnel
