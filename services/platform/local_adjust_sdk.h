#pragma once
// The desktop layer of the attribution SDK: started with an app token and an environment, it
// takes events by their 6-character tokens (optionally with revenue) and ad-revenue records, and
// records what it would send. Without a token it never starts and drops everything, as the SDK.

#include <optional>
#include <string>
#include <string_view>

#include "services/platform/ad_revenue_record.h"
#include "services/platform/sdk_event_sink.h"

namespace Varnel {

struct AdjustConfig {
    std::string appToken;
    bool isSandbox = false;  // else production
    bool allowSuppressLogLevel = true;
    bool isPreinstallTracking = true;
    bool isSendInBackground = false;
    bool isEventBuffering = false;
    bool isLaunchDeferredDeeplink = false;
};

struct AdjustEvent {
    std::string token;
    std::optional<double> revenue;  // with currency
    std::string currency = "USD";
};

class LocalAdjustSdk {
public:
    static constexpr std::string_view kVersion = "local-adjust-1";

    explicit LocalAdjustSdk(SdkEventSink sink) : sink_(sink) {}

    void Start(AdjustConfig config);  // logged error and no start without a token
    bool IsStarted() const { return isStarted_; }
    bool TrackEvent(const AdjustEvent& event);  // false (logged) for a bad token or no start
    void TrackAdRevenue(const AdRevenueRecord& record);
    static bool IsValidEventToken(std::string_view token);  // 6 letters or digits

private:
    std::string_view Environment() const { return config_.isSandbox ? "sandbox" : "production"; }

    SdkEventSink sink_;
    AdjustConfig config_;
    bool isStarted_ = false;
};

}  // namespace Varnel
