// ServicesController: the frame, pause and quit hooks, its routines and the "Service." events.
#include "services/controller/services_controller.h"

#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "data/data_service.h"
#include "services/ads/ads_service.h"
#include "services/platform/event_log.h"
#include "services/revenue/service_data.h"

namespace Varnel {

namespace {

constexpr float LOAD_ADS_INTERVAL = 3.0f;  // seconds of real time between load requests

}  // namespace

void ServicesController::BehaviourStart() {
    m_IsInitializing = false;
    const std::vector<std::string> queued = std::exchange(m_InitEvents, {});
    for (const auto& name : queued) EventController::RaiseEvent(name, EventParam(this));
}

void ServicesController::BehaviourUpdate(float) {
    FlushEventLog();  // one transaction a frame, for what this frame sent
}

void ServicesController::FlushEventLog() {
    RelayOutbox();  // what the game queued since the last relay belongs in this flush
    if (eventLog_) eventLog_->Flush();
}

void ServicesController::RelayOutbox() {
    auto* outbox = Pool::Get<AnalyticsOutbox>();
    if (outbox->Pending().empty()) return;
    for (auto& evt : outbox->TakeAll()) {
        if (evt.userProperty) {
            SetUserProperty(evt.name, *evt.userProperty);
        } else {
            PushEvent(evt.name, evt.value, evt.params);
        }
    }
}

void ServicesController::BehaviourPauseApp(bool isPause) {
    if (!isPause) return;
    SaveData();
    FlushEventLog();  // a paused app may be ended without a quit
}

void ServicesController::BehaviourQuitApp() {
    SaveData();
    FlushEventLog();
}

Engine::Routine ServicesController::IEOneSecTick() {
    for (;;) {
        co_await Engine::WaitForSecondsRealtime(oneSec);
        Raise(GameEvents::CountOneSec{}, this);
    }
}

Engine::Routine ServicesController::IELoadAds() {
    for (;;) {
        m_Ads->Load(AdsEnum::REWARD, {});
        if (!m_ServiceData->isNoAds) m_Ads->Load(AdsEnum::INTERSTITIAL, {});
        co_await Engine::WaitForSecondsRealtime(LOAD_ADS_INTERVAL);
    }
}

void ServicesController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::Service::FACEBOOK_LOADED) {
        PushCachedEvents();
    } else if (gameEvent == EventList::Service::FIREBASE_LOADED) {
        PushCachedEvents();
        m_DataRemote->Load([this](bool) {
            RaiseInitEvent(EventList::Service::REMOTE_CONFIG_LOADED);
            SetPushCustomEventFirebase();
        });
    } else if (gameEvent == EventList::Service::INIT_AD_DONE) {
        Init();
        m_Ads->Load(AdsEnum::BANNER_BOTTOM, {});
        SetActiveBanner(AdsEnum::BANNER_TOP, true);
        if (loadAdsRoutine_) StopRoutine(loadAdsRoutine_);
        loadAdsRoutine_ = StartRoutine(IELoadAds());
    }
}

}  // namespace Varnel
