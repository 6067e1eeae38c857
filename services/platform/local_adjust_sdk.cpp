/*
 * Checks Adjust calls locally and passes the accepted ones to sink_ under the backend name
 * "adjust". Start has to come first with an app token; until then events and ad revenue are
 * dropped.
 */
#include "services/platform/local_adjust_sdk.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

void LocalAdjustSdk::Start(AdjustConfig config) {
    config_ = std::move(config);
    isStarted_ = !config_.appToken.empty();
    if (!isStarted_) Engine::Debug::LogError("Adjust: no app token; the SDK is not started");
}

// Exactly six ASCII letters or digits: "abc123" passes, "abc12" and "abc-12" do not.
bool LocalAdjustSdk::IsValidEventToken(std::string_view token) {
    if (token.size() != 6) return false;
    for (const char c : token) {
        const bool isAlnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!isAlnum) return false;
    }
    return true;
}

bool LocalAdjustSdk::TrackEvent(const AdjustEvent& event) {
    if (!isStarted_) return false;
    if (!IsValidEventToken(event.token)) {
        Engine::Debug::LogError(fmt::format(
            "Adjust: event token \"{}\" is malformed; the event is dropped", event.token));
        return false;
    }
    AnalyticParams params{{"environment", std::string(Environment())}};
    // Revenue is optional: without it the recorded value is 0.0 and both parameters are left out,
    // while a revenue of 0 still carries its currency.
    if (event.revenue) {
        params.insert_or_assign("revenue", *event.revenue);
        params.insert_or_assign("currency", event.currency);
    }
    sink_.Record("adjust", event.token, event.revenue.value_or(0.0), std::move(params));
    return true;
}

// The name "ad_revenue" is no valid event token, having ten characters and an underscore, so these
// records cannot be mistaken for one from TrackEvent.
void LocalAdjustSdk::TrackAdRevenue(const AdRevenueRecord& record) {
    if (!isStarted_) return;
    sink_.Record("adjust", "ad_revenue", record.revenue,
                 AnalyticParams{{"source", record.source},
                                {"revenue", record.revenue},
                                {"currency", record.currency},
                                {"network", record.networkName},
                                {"ad_unit", record.adUnitId},
                                {"placement", record.placement},
                                {"environment", std::string(Environment())}});
}

}  // namespace Varnel
