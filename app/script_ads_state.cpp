/*
 * Builds one JSON object from the services controller and, where there is one, the local ad
 * network. ScriptAdsState handles the banner, the clocks and the counts itself and calls Kind for
 * each full-screen kind. Without a network the values read from it become false or zero, while the
 * loaded flags still come from the ads service.
 */
#include "app/script_ads_state.h"

#include <cmath>
#include <optional>

#include "core/controllers.h"
#include "engine/time.h"
#include "services/ads/ads_service.h"
#include "services/controller/services_controller.h"
#include "services/platform/local_ad_network.h"
#include "services/revenue/service_data.h"

namespace {

using Json = nlohmann::json;
using Varnel::AdFormat;
using Varnel::AdsEnum;

// Keeps three decimals: 12.34567 becomes 12346 thousandths, then 12.346.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

Json Kind(Varnel::ServicesController& services, AdsEnum kind, AdFormat format) {
    Varnel::IAdsService& ads = services.Ads();
    const Varnel::LocalAdNetwork* network = services.AdNetwork();
    // The conditional makes a temporary optional, and the const reference keeps it alive to the
    // end of the function.
    const auto& showing = network ? network->Current() : std::nullopt;
    return {{"loaded", ads.IsLoaded(kind)},
            {"loading", network && network->IsLoading(ads.GetInfo(kind))},
            {"showing", showing && showing->format == format},
            {"shown", network ? network->ShownCount(format) : 0}};
}

}  // namespace

Json ScriptAdsState() {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    if (!services || !services->isInit) return Json();
    const Varnel::LocalAdNetwork* network = services->AdNetwork();
    const double now = services->GetTime().RealtimeSinceStartup();
    // A negative time counts as none, and both fields drawn from it are then null. With last at 40
    // and now at 52.5, sinceFullAds is 12.5.
    const float last = services->lastFullAdsTime;
    Json banner = {{"loaded", services->Ads().IsLoaded(AdsEnum::BANNER_BOTTOM)},
                   {"showing", network && network->IsBannerShowing()}};
    return {{"network", network ? "local" : "stand-in"},
            {"banner", banner},
            {"interstitial", Kind(*services, AdsEnum::INTERSTITIAL, AdFormat::Interstitial)},
            {"rewarded", Kind(*services, AdsEnum::REWARD, AdFormat::Rewarded)},
            {"countdown", network ? Rounded(network->CountdownLeft()) : 0.0},
            {"lastFullAdsTime", last < 0.0f ? Json() : Json(Rounded(last))},
            {"sinceFullAds", last < 0.0f ? Json() : Json(Rounded(now - last))},
            {"counts",
             {{"show_full_ad", services->GetEventCount("show_full_ad")},
              {"show_reward_ad", services->GetEventCount("show_reward_ad")}}},
            {"revTotalAd", Rounded(services->GetRevAllAd())}};
}
