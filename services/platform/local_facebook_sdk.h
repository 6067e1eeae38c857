#pragma once
// The desktop layer of the app-events SDK: it keeps the SDK's naming rule (1 to 40 letters,
// digits, underscores, hyphens or spaces, not starting with a hyphen or a space; at most 25
// parameters) and records the app events and purchases it would send.

#include <string_view>

#include "core/analytic_params.h"
#include "services/platform/sdk_event_sink.h"

namespace Varnel {

class LocalFacebookSdk {
public:
    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxParameters = 25;

    explicit LocalFacebookSdk(SdkEventSink sink) : sink_(sink) {}

    // False (logged) when the name breaks the rule; parameters beyond the 25th are left out.
    bool LogAppEvent(std::string_view name, float valueToSum, const AnalyticParams& parameters);
    void LogPurchase(float amount, std::string_view currency);
    static bool IsValidName(std::string_view name);

private:
    SdkEventSink sink_;
};

}  // namespace Varnel
