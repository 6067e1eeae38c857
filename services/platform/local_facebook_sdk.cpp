/*
 * Turns app events and purchases into rows of the "facebook" backend. LogAppEvent passes the name
 * through IsValidName before it copies any parameter, while LogPurchase writes a fixed event name
 * and so needs no check.
 */
#include "services/platform/local_facebook_sdk.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

bool LocalFacebookSdk::IsValidName(std::string_view name) {
    // The empty test comes first because front() on an empty view is undefined.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '-' ||
        name.front() == ' ') {
        return false;
    }
    for (const char c : name) {
        const bool isAllowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ';
        if (!isAllowed) return false;
    }
    return true;
}

bool LocalFacebookSdk::LogAppEvent(std::string_view name, float valueToSum,
                                   const AnalyticParams& parameters) {
    if (!IsValidName(name)) {
        Engine::Debug::LogError(
            fmt::format("Facebook: app event name \"{}\" is invalid; "
                        "the event is not logged",
                        name));
        return false;
    }
    AnalyticParams sent;
    for (const auto& [key, value] : parameters) {
        // The size is tested before each insert, so with 30 parameters the first 25 in iteration
        // order are sent and the event still counts as logged.
        if (sent.size() == kMaxParameters) break;
        sent.insert_or_assign(key, value);
    }
    sink_.Record("facebook", name, valueToSum, std::move(sent));
    return true;
}

void LocalFacebookSdk::LogPurchase(float amount, std::string_view currency) {
    sink_.Record("facebook", "fb_mobile_purchase", amount,
                 AnalyticParams{{"fb_currency", std::string(currency)}});
}

}  // namespace Varnel
