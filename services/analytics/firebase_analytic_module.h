#pragma once
// The analytics backend of the Firebase SDK: events and user properties wait in memory until the
// SDK's start-up reports it ready, then go out in order. Names get underscores for spaces and
// hyphens; parameters are sent by type (whole numbers, floating, text; bools as 0 or 1).

#include <map>
#include <string>
#include <vector>

#include "services/analytics/analytic_event_data.h"
#include "services/analytics/analytic_event_service.h"
#include "services/platform/local_firebase_sdk.h"

namespace Varnel {

class ISetUpSdkService;

class FirebaseAnalyticModule final : public IAnalyticEvent {
public:
    // firebaseSDK and sdk outlive the module; listIgnore: names never sent to Firebase.
    FirebaseAnalyticModule(const ISetUpSdkService& firebaseSDK, std::vector<std::string> listIgnore,
                           LocalFirebaseSdk& sdk);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    bool IsDisable() const override { return isDisable_; }
    void SetDisable(bool isDisable) override { isDisable_ = isDisable; }

    size_t CachedEventCount() const { return m_ListCachedEvents.size(); }
    static std::string FirebaseName(std::string_view eventName);  // spaces, hyphens -> '_'

private:
    bool IsReady() const;

    std::vector<AnalyticEventData> m_ListCachedEvents;
    const ISetUpSdkService& m_FirebaseSDK;
    std::map<std::string, std::string, std::less<>> m_CacheSetProperty;
    std::vector<std::string> m_ListIgnoredEvent;
    LocalFirebaseSdk& sdk_;
    bool isDisable_ = false;
};

}  // namespace Varnel
