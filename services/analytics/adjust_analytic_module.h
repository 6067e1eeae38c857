#pragma once
// The attribution backend: events named in the event table go to the attribution SDK by their
// token, with their value as revenue in US dollars when the table says so; parameters are not
// sent. Nothing is cached: the SDK keeps its own queue.

#include <map>
#include <string>
#include <vector>

#include "services/analytics/analytic_event_service.h"
#include "services/platform/local_adjust_sdk.h"

namespace Engine {
class StoredSettings;
}

namespace Varnel {

class AdjustAnalyticModule final : public IAnalyticEvent {
public:
    static constexpr std::string_view ADJUST_SANDBOX = "ADJUST_SAND_BOX";

    // The Android token on Android, the iOS one elsewhere; the stored int "ADJUST_SAND_BOX" = 1
    // (store may be null) chooses the sandbox.
    AdjustAnalyticModule(std::string_view androidID, std::string_view iosID, bool isAndroid,
                         const Engine::StoredSettings* store, SdkEventSink sink);

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsDisable() const override { return isDisable_; }
    void SetDisable(bool isDisable) override { isDisable_ = isDisable; }
    void PushEventFullAd() {}
    void PushEventRewardAd() {}

    void SetListEventRev(std::vector<std::string> list) { m_ListEventRev = std::move(list); }
    void TrackAdRevenue(const AdRevenueRecord& record) { sdk_.TrackAdRevenue(record); }
    const LocalAdjustSdk& Sdk() const { return sdk_; }

    std::map<std::string, std::string, std::less<>> DictEvent;  // game event -> token

private:
    std::vector<std::string> m_ListEventRev;
    LocalAdjustSdk sdk_;
    bool isDisable_ = false;
};

}  // namespace Varnel
