// ServicesController: the analytics relay, event counts and the ad-revenue milestones.
#include "services/controller/services_controller.h"

#include <fmt/format.h>

#include "core/analytic_event.h"
#include "data/data_service.h"
#include "engine/log.h"
#include "services/analytics/analytic_event_service.h"
#include "services/analytics/firebase_analytic_module.h"
#include "services/controller/event_count_module.h"
#include "services/controller/set_up_facebook_module.h"
#include "services/platform/local_facebook_sdk.h"
#include "services/revenue/service_data.h"
#include "services/time/retention_module.h"

namespace Varnel {

// Sends named events to every backend in m_ListAnalytics and derives ad milestones and Facebook
// purchases from the ad-show counts. The PushEvent overloads all end in the one that takes the
// parameters by reference, which first sends what is queued, then adds counts and revenue, then
// calls the backends. Milestone events go back through PushEvent, so they are counted and enriched
// like other events. Entry points call Init() first, because the counters and the service record
// exist only after binding.
void ServicesController::PushEvent(const TrackingEvent::AnalyticEvent& evt) {
    AnalyticParams param = evt.GetParams();
    PushEvent(evt.Name(), evt.GetValue(), param);
}

void ServicesController::PushEvent(std::string_view eventName, float value) {
    AnalyticParams param;
    PushEvent(eventName, value, param);
}

void ServicesController::PushEvent(std::string_view eventName, float value, AnalyticParams& param) {
    Init();
    // RelayOutbox calls PushEvent again for each queued event, so this recursion relies on TakeAll
    // leaving the outbox empty before the first of them is sent.
    RelayOutbox();  // events the game queued earlier go out first, so the order holds
    PushCachedEvents();
    // The count is raised before the backends are called, so the value sent includes this event.
    // The caller's map is changed in place, and entries under these keys are overwritten.
    param["count"] = m_EventCount->IncreaseCount(eventName);
    param["Dx"] = m_Retention->GetCountDate();
    param["Dy"] = m_Retention->GetCountDay();
    param["cumulative_revenue"] = m_ServiceData->revTotalAd;
    if (m_ServiceData->dictCustomParams) {
        const auto it = m_ServiceData->dictCustomParams->find(eventName);
        if (it != m_ServiceData->dictCustomParams->end() && it->second) {
            // Custom parameters are merged last, so one that shares a key with a value set above
            // replaces it.
            for (auto& [key, custom] : it->second()) param.insert_or_assign(key, custom);
        }
    }
    for (const auto& analytic : m_ListAnalytics) analytic->PushEvent(eventName, value, param);

    // Both counts are read after the increase above. With 3 full ads and 2 reward ads shown, a
    // full ad checks INTER with 3 and INTER_N_REWARD with 5.
    const int countFull = GetEventCount(SHOW_FULL_AD);
    const int countReward = GetEventCount(SHOW_REWARD_AD);
    if (eventName == SHOW_FULL_AD) {
        PushEventMilestoneAd(RevAdType::INTER, countFull);
        PushEventMilestoneAd(RevAdType::INTER_N_REWARD, countFull + countReward);
    } else if (eventName == SHOW_REWARD_AD) {
        PushEventMilestoneAd(RevAdType::REWARD, countReward);
        PushEventMilestoneAd(RevAdType::INTER_N_REWARD, countFull + countReward);
    }
    OnPushEvent(eventName);
}

void ServicesController::OnPushEvent(std::string_view eventName) {
    if (eventName != SHOW_FULL_AD && eventName != SHOW_REWARD_AD) return;
    const int total = GetEventCount(SHOW_FULL_AD) + GetEventCount(SHOW_REWARD_AD);
    // A purchase is logged at each tenth ad of both kinds together: 12 full and 8 reward ads make
    // 20 and pass, 21 does not. The SDK is checked before GetValueToSum, which deletes a stored
    // key, so nothing is used up when no purchase can be logged.
    if (total % 10 != 0 || !facebookSdk_ || !facebookSdk_->IsSdkInitialized()) return;
    const float valueToSum = GetValueToSum();
    facebookSdk_->LogPurchase(valueToSum, "USD");
    if (facebookEvents_) facebookEvents_->LogPurchase(valueToSum, "USD");
}

void ServicesController::SetUserProperty(std::string_view name, std::string_view property) {
    Init();
    for (const auto& analytic : m_ListAnalytics) analytic->SetUserProperty(name, property);
}

void ServicesController::PushCachedEvents() {
    for (const auto& analytic : m_ListAnalytics) analytic->PushCachedEvents();
}

int ServicesController::GetEventCount(std::string_view eventName) {
    Init();
    return m_EventCount->GetCount(eventName);
}

float ServicesController::GetRevAllAd() {
    return GetServiceData().revTotalAd;
}

void ServicesController::SetRevAllAd(float value) {
    GetServiceData().revTotalAd = value;
}

void ServicesController::PushEventMilestoneAd(RevAdType adType, int count) {
    Init();
    const auto list = m_DictListMilestoneAd.find(adType);
    if (count <= 0 || list == m_DictListMilestoneAd.end()) return;
    const std::string_view prefix = ServiceData::GetPrefixEvent(adType);
    // A milestone fires at each multiple of itself, not once. With milestones 5 and 10, count 5
    // sends the first and count 10 sends both.
    for (const int milestone : list->second) {
        // A table name such as "rev_inter_0" gives no milestone rather than a division by zero.
        if (milestone <= 0 || count % milestone != 0) continue;
        const std::string eventName = fmt::format("{}{}", prefix, milestone);
        const float valueToSum = m_ServiceData->GetValueToSumRevAd(adType, milestone);
        Engine::Debug::Log(fmt::format("{0} valueToSum:{1}", eventName, valueToSum));
        Engine::Debug::Log(fmt::format("{0} lastRev:{1}", eventName,
                                       m_ServiceData->GetDictMilestoneAd(adType)[milestone]));
        PushEvent(eventName, valueToSum);
        // Recorded only after the event is sent, because the value to send was read from the same
        // record above.
        m_ServiceData->SetValueToSumRevAd(adType, milestone);
    }
}

float ServicesController::GetValueToSum() {
    Init();
    // A total found in the plain store is moved into the service record once. Deleting the key
    // keeps a later call from overwriting the record with the old figure.
    if (def_.store->HasKey(LAST_TOTAL_REV)) {
        m_ServiceData->lastRevFBPurchase = def_.store->GetFloat(LAST_TOTAL_REV, 0.0f);
        def_.store->DeleteKey(LAST_TOTAL_REV);
    }
    Engine::Debug::Log(fmt::format("Last Rev For Purchase:{}", m_ServiceData->lastRevFBPurchase));
    const float valueToSum = m_ServiceData->GetRevFBPurchaseValueToSum();
    Engine::Debug::Log(fmt::format("Value to sum purchase:{}", valueToSum));
    return valueToSum;
}

int ServicesController::GetMilestone(int number) {
    int value = 10;
    // Gives the largest power of ten not above number, but at least 10: 7 and 99 give 10, 100
    // gives 100, 2500 gives 1000. Dividing instead of multiplying number keeps the test free of
    // overflow.
    for (int step = 0; step < 9 && number / value >= 10; ++step) value *= 10;
    return value;
}

void ServicesController::SetPushCustomEventFirebase() {
    // m_FirebaseAnalytic is set only when the SDK backends were added, so this does nothing with
    // the mock or a test's own list. A missing remote value counts as true and leaves the backend
    // enabled.
    if (!config.remoteCustomEventFirebase || !m_FirebaseAnalytic) return;
    m_FirebaseAnalytic->SetDisable(
        !m_DataRemote->GetBool(config.remoteCustomEventFirebase->keyName, true));
}

}  // namespace Varnel
