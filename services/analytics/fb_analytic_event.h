#pragma once
// The analytics backend of the app-events SDK: events wait in memory until the SDK reports its
// start, then go out in order as app events with the value to sum.

#include <functional>
#include <vector>

#include "services/analytics/analytic_event_data.h"
#include "services/analytics/analytic_event_service.h"
#include "services/platform/local_facebook_sdk.h"

namespace Varnel {

class FBAnalyticEvent final : public IAnalyticEvent {
public:
    // isSdkInitialized reads the SDK's start; sdk outlives the backend.
    FBAnalyticEvent(std::function<bool()> isSdkInitialized, LocalFacebookSdk& sdk)
        : isSdkInitialized_(std::move(isSdkInitialized)), sdk_(sdk) {}

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsDisable() const override { return isDisable_; }
    void SetDisable(bool isDisable) override { isDisable_ = isDisable; }

    size_t CachedEventCount() const { return m_ListCachedEvents.size(); }

private:
    bool IsInitialized() const { return isSdkInitialized_ && isSdkInitialized_(); }

    std::vector<AnalyticEventData> m_ListCachedEvents;
    std::function<bool()> isSdkInitialized_;
    LocalFacebookSdk& sdk_;
    bool isDisable_ = false;
};

}  // namespace Varnel
