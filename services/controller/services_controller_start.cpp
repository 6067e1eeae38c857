// ServicesController: binding the service modules and starting the SDKs, analytics and ads.
#include "services/controller/services_controller.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/json_module.h"
#include "data/prefs_module.h"
#include "data/secure_prefs_module.h"
#include "engine/application.h"
#include "engine/check.h"
#include "engine/log.h"
#include "services/abtest/analytic_ab_test_module.h"
#include "services/abtest/remote_settings_module.h"
#include "services/ads/ads_mock.h"
#include "services/ads/applovin_module.h"
#include "services/analytics/adjust_analytic_module.h"
#include "services/analytics/analytic_event_mock.h"
#include "services/analytics/fb_analytic_event.h"
#include "services/analytics/firebase_analytic_module.h"
#include "services/controller/event_count_module.h"
#include "services/controller/set_up_facebook_module.h"
#include "services/controller/set_up_firebase_module.h"
#include "services/controller/set_up_sdk_mock.h"
#include "services/platform/ad_revenue_record.h"
#include "services/platform/event_log.h"
#include "services/platform/local_ad_network.h"
#include "services/platform/local_facebook_sdk.h"
#include "services/platform/local_firebase_sdk.h"
#include "services/revenue/service_data.h"
#include "services/support/save_log.h"
#include "services/time/retention_module.h"
#include "services/time/time_module.h"
#include "services/time/time_server_module.h"
#include "services/time/user_location_ip.h"

namespace Varnel {

namespace {

// Builds the service modules, then starts the SDKs, the analytics backends and the ad service.
// Init() only binds modules over the store and can be reached from any entry point, while
// BehaviourAwake also runs InitServices, the clock requests and the routines. InitServices leads
// through InitSDKAfterATT to InitAdsAfterGDPR, so the ad service starts before the backends are
// initialised. SDK callbacks report through RaiseInitEvent, which holds events back until
// BehaviourStart, so a callback may fire before its service is stored in a member.
constexpr float TIME_SERVER_DELAY = 60.0f;  // seconds of real time between clock requests

std::unique_ptr<IAdsService> StartAdsMock(const ServicesConfig& config,
                                          const std::function<void(bool)>& afterInit) {
    // afterInit runs before the caller has stored the returned service in m_Ads. This works during
    // start-up because RaiseInitEvent only queues INIT_AD_DONE, and its handler uses m_Ads later.
    auto ads = std::make_unique<AdsMock>(config.IsEditorAdsLoaded);
    afterInit(true);
    return ads;
}

}  // namespace

void ServicesController::Init() {
    if (!isInit) InitBindingInjection();
}

void ServicesController::InitBindingInjection() {
    // Set before any module is built, so a call that reaches Init() from inside the binding
    // returns at once instead of building everything again.
    isInit = true;
    // The modules below dereference the store, so a controller without one must take the
    // application's setup first.
    if (!def_.store) UseApplicationSetup();
    // Order matters from here on: each module takes references to earlier ones. The prefs modules
    // need m_Json, and m_Retention needs both m_DataNormal and m_TimeServer.
    m_Json = std::make_unique<JsonModule>();
    m_Time = std::make_unique<TimeModule>();
    m_DataNormal = std::make_unique<PrefsModule>(*def_.store, *m_Json);
    m_DataSecure = std::make_unique<SecurePrefsModule>(*def_.store, *m_Json, def_.security);
    RemoteSettingsDef remote = def_.remote;
    // Compares addresses, not contents, so GetPlatformVersion must return a reference to the
    // config's own member. A copy would make this false on iOS too. The flag is set on a local
    // copy, which leaves def_.remote unchanged.
    remote.isIOS = &config.GetPlatformVersion() == &config.versionIOS;
    m_DataRemote = std::make_unique<RemoteSettingsModule>(*m_DataNormal, *m_Json, std::move(remote),
                                                          config.GetRemoteConfigs());
    m_Location = std::make_unique<UserLocationIP>(*this, *m_Json, def_.locationUrl);
    m_TimeServer = std::make_unique<TimeServerModule>(*this, def_.defaultServerUrl);
    m_EventCount = std::make_unique<EventCountModule>(*m_DataNormal);
    m_Retention = std::make_unique<RetentionModule>(*m_DataNormal, *m_TimeServer);
    // Until the start-up installs the ad service, the facade answers as with no fill (in the
    // editor, as the editor's stand-in).
    m_Ads = std::make_unique<AdsMock>(def_.isEditor && config.IsEditorAdsLoaded);
    // Shared ownership, because the pool and the ad-revenue callback in StartApplovin hold the
    // same record. Changes made through any of them are what SaveData writes.
    m_ServiceData = std::make_shared<ServiceData>(
        m_DataSecure->GetObject<ServiceData>(SERVICE_DATA_KEY, ServiceData{}));
    // The stored document is kept as read, beside the typed record, so SaveData can carry over
    // members that ServiceData does not know.
    storedServiceData_ = m_Json->ReadDocument(m_DataSecure->GetString(SERVICE_DATA_KEY, {}));
    const AdjustAnalyticEventConfig* eventConfig =
        config.adjustEventConfig ? &*config.adjustEventConfig : nullptr;
    m_ServiceData->Init(eventConfig,
                        [this](std::string_view name, float value, AnalyticParams& param) {
                            PushEvent(name, value, param);
                        });
    // Without an event config the table stays as it is, and PushEventMilestoneAd sends nothing for
    // an ad type it does not find there.
    if (eventConfig) m_DictListMilestoneAd = eventConfig->GetListMilestone();
    Pool::Set(m_ServiceData);
}

void ServicesController::BehaviourAwake() {
    if (isInitAwake) return;
    // Subscribed before the rest of the start-up so that its log lines reach SaveLog, from which
    // SaveLogToFile builds the support file.
    logCapture_ = Engine::Logger::Instance().Subscribe(
        [](const Engine::LogEntry& entry) { SaveLog::AddLog(Logs::From(entry)); });
    Init();
    InitServices();
    // The address and check type are set before the first request, which would otherwise run
    // without the stored settings.
    m_TimeServer->SetServerURL(m_DataSecure->GetString(SERVER_URL_KEY, def_.defaultServerUrl));
    m_TimeServer->SetCheckType(m_ServiceData->timeCheckType);
    m_TimeServer->RequestTimeAuto(TIME_SERVER_DELAY,
                                  [this](bool isSuccess) { OnTimeServerResult(isSuccess); });
    StartRoutine(IEOneSecTick());
    StartRoutine(IERequestReviewInfo());
    isInitAwake = true;
}

void ServicesController::InitServices() {
    if (isInitAllServices) return;
    isInitAllServices = true;
    // A missing key reads as true, which marks a first run. The flag is stored as false at once,
    // and m_IsNewInstall keeps the answer for this run's A/B tests.
    m_IsNewInstall = m_DataNormal->GetBool(SERVICE_FIRST_TIME, true);
    if (m_IsNewInstall) m_DataNormal->SetBool(SERVICE_FIRST_TIME, false);

    // Only a placeholder: InitSDKAfterATT replaces it with the real Facebook module further down.
    m_SetUpFacebook = std::make_unique<SetUpSdkMock>();
    m_SetUpFirebase = std::make_unique<SetUpFirebaseModule>(*this, def_.firebase);
    m_SetUpFirebase->Init([this](bool isReady) {
        if (isReady) RaiseInitEvent(EventList::Service::FIREBASE_LOADED);
    });
    if (def_.createAbTest) {
        m_ABTest = def_.createAbTest(*m_DataNormal);
    } else {
        m_ABTest = std::make_unique<AnalyticABTestModule>(*m_DataNormal);
    }

    // A supplied factory wins. Otherwise the editor and the no-analytics test setting get the
    // mock, and other runs get the SDK backends.
    if (def_.createAnalytics) {
        m_ListAnalytics = def_.createAnalytics();
    } else if (config.IsTestNoAnalytic || def_.isEditor) {
        m_ListAnalytics.push_back(std::make_unique<AnalyticEventMock>());
    } else {
        AddSdkAnalytics();
    }
    // Must come before the loop below, since it appends the Adjust backend and the loop
    // initialises whatever is in the list by then.
    InitSDKAfterATT(true);
    for (const auto& analytic : m_ListAnalytics) analytic->Init();

    config.SetActiveAbByVersion();
    // Done last because a group result goes through LogAbTestGroup to PushEvent, which needs
    // initialised backends.
    for (const auto& abTest : config.abTestConfigs) SetUpAbTest(abTest, config.bundleVersion);
}

bool ServicesController::IsAndroid() {
    return Engine::Application::Info().platform == "Android";
}

void ServicesController::AddSdkAnalytics() {
    if (!def_.eventLogFolder.empty()) eventLog_ = std::make_unique<EventLog>(def_.eventLogFolder);
    // Saves come first: a disk too full for a save gets the event log's space.
    if (eventLog_ && def_.store) {
        def_.store->SetSpaceMaker([log = eventLog_.get()] { return log->Drop("a save needs it"); });
    }
    // The log pointer is null when no event log folder is set.
    sink_ = SdkEventSink(eventLog_.get(), &GetTime());
    facebookEvents_ = std::make_unique<LocalFacebookSdk>(sink_);
    firebaseEvents_ = std::make_unique<LocalFirebaseSdk>(sink_);
    // The condition is a function because facebookSdk_ is assigned only later, in InitSDKAfterATT.
    // It is looked up at each call, so the backend sees the module once it exists.
    m_ListAnalytics.push_back(std::make_unique<FBAnalyticEvent>(
        [this] { return facebookSdk_ && facebookSdk_->IsSdkInitialized(); }, *facebookEvents_));
    std::vector<std::string> ignored;
    if (config.adjustEventConfig) {
        for (const auto& row : config.adjustEventConfig->listData) {
            const auto& platform = IsAndroid() ? row.android : row.iOS;
            // Only events listed for this platform with the Firebase flag off are ignored. An
            // event missing from the table is not.
            if (!platform.isPushEventFirebase) ignored.push_back(row.gameEvent);
        }
    }
    auto firebase = std::make_unique<FirebaseAnalyticModule>(*m_SetUpFirebase, std::move(ignored),
                                                             *firebaseEvents_);
    // The list owns the backend. This plain pointer is taken before the move and is valid only
    // while the list keeps that entry.
    m_FirebaseAnalytic = firebase.get();
    m_ListAnalytics.push_back(std::move(firebase));
    Engine::Debug::LogWarning("Firebase Analytic SDK Version: " + config.firebaseSDKVersion);
}

void ServicesController::AddAdjustAnalytics() {
    auto adjust = std::make_unique<AdjustAnalyticModule>(
        config.adjustConfig.androidID, config.adjustConfig.iosID, IsAndroid(), def_.store, sink_);
    if (config.adjustEventConfig) {
        adjust->DictEvent = config.adjustEventConfig->GetDictEvent();
        std::vector<std::string> revenueEvents;
        for (const auto& row : config.adjustEventConfig->listData) {
            const auto& platform = IsAndroid() ? row.android : row.iOS;
            // The platform's own column decides, so an event may count as revenue on Android and
            // not on iOS.
            if (platform.isAdjustRev) revenueEvents.push_back(row.gameEvent);
        }
        adjust->SetListEventRev(std::move(revenueEvents));
    }
    m_AdjustAnalytic = adjust.get();
    m_ListAnalytics.push_back(std::move(adjust));
}

void ServicesController::InitSDKAfterATT(bool isTracking) {
    // A test's own backend list stands for the whole list.
    if (!def_.createAnalytics) AddAdjustAnalytics();
    auto facebook = std::make_unique<SetUpFacebookModule>(*this, def_.facebook);
    // Stored before Init below, because the callback uses facebookSdk_ and may run during that
    // call.
    facebookSdk_ = facebook.get();
    m_SetUpFacebook = std::move(facebook);
    // The callback ignores its result, so FACEBOOK_LOADED is raised after a failed start too, and
    // cached events are then pushed.
    m_SetUpFacebook->Init([this, isTracking](bool) {
        facebookSdk_->SetAdvertiserTracking(isTracking);
        RaiseInitEvent(EventList::Service::FACEBOOK_LOADED);
    });
    InitAdsAfterGDPR(false, false);
}

// Both arguments are ignored. A supplied starter wins over the editor check, then the network
// module is used outside the editor and the mock inside it.
void ServicesController::InitAdsAfterGDPR(bool, bool) {
    auto afterInit = [this](bool isReady) {
        if (isReady) RaiseInitEvent(EventList::Service::INIT_AD_DONE);
    };
    if (def_.startAds) {
        m_Ads = def_.startAds(config, afterInit);
    } else if (!def_.isEditor) {
        m_Ads = StartApplovin(afterInit);
        RequestUserIdfa();
    } else {
        m_Ads = StartAdsMock(config, afterInit);
    }
    ENGINE_CHECK(m_Ads, "ServicesDef::startAds must return an ad service");
    Engine::Debug::Log("Ads:" + m_Ads->GetInfo(AdsEnum::INTERSTITIAL));
    m_Ads->SetOnClick(AdsEnum::BANNER_BOTTOM, [this] { PushEvent("click_banner_ads", 1.0f); });
}

std::unique_ptr<IAdsService> ServicesController::StartApplovin(
    std::function<void(bool)> afterInit) {
    // Kept in a member because the module is built on a reference to it, so the network must live
    // as long as the module.
    adNetwork_ = std::make_unique<LocalAdNetwork>(*this, def_.adNetwork);
    auto module = std::make_unique<ApplovinModule>(*adNetwork_, def_.store, IsAndroid());
    module->Init(config.ApplovinConfig, config.amazonConfig, true, true, std::move(afterInit),
                 [this](std::string_view name, float value, AnalyticParams& param) {
                     PushEvent(name, value, param);
                 });
    // Captures the shared pointer by value, which keeps the record alive for as long as the module
    // holds this callback.
    module->onAdRevenueAction = [data = m_ServiceData](AdsEnum kind, float revenue) {
        data->OnAdRevenue(kind, revenue);
    };
    module->adjustTrackAdRevenue = [this](const AdRevenueRecord& record) {
        // Checked at each call: m_AdjustAnalytic stays null when a test supplies its own backend
        // list.
        if (m_AdjustAnalytic) m_AdjustAnalytic->TrackAdRevenue(record);
    };
    return module;
}

void ServicesController::RaiseInitEvent(std::string_view name) {
    // BehaviourStart clears the flag and raises the queued names in the order they arrived. Later
    // events are raised directly.
    if (m_IsInitializing) {
        m_InitEvents.emplace_back(name);
        return;
    }
    EventController::RaiseEvent(name, EventParam(this));
}

}  // namespace Varnel
