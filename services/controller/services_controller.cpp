#include "services/controller/services_controller.h"

#include <sys/utsname.h>
#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/analytic_event.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/json_module.h"
#include "data/player_secret.h"
#include "data/prefs_module.h"
#include "data/secure_prefs_module.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/build_settings.h"
#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/number_parse.h"
#include "engine/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "services/abtest/analytic_ab_test_module.h"
#include "services/abtest/remote_settings_module.h"
#include "services/ads/ads_mock.h"
#include "services/ads/applovin_module.h"
#include "services/analytics/adjust_analytic_module.h"
#include "services/analytics/analytic_event_mock.h"
#include "services/analytics/fb_analytic_event.h"
#include "services/analytics/firebase_analytic_module.h"
#include "services/controller/event_count_module.h"
#include "services/controller/services_config_file.h"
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
#include "services/support/support_file.h"
#include "services/time/retention_module.h"
#include "services/time/time_module.h"
#include "services/time/time_server_module.h"
#include "services/time/user_location_ip.h"

namespace Varnel {

namespace {

constexpr std::string_view SHOW_FULL_AD = "show_full_ad";
constexpr std::string_view SHOW_REWARD_AD = "show_reward_ad";
constexpr float TIME_SERVER_DELAY = 60.0f;  // seconds of real time between clock requests
constexpr float LOAD_ADS_INTERVAL = 3.0f;   // seconds of real time between load requests

void Run(const std::function<void()>& action) {
    if (action) action();
}

// The version number of a group name "AB_<date>_v<n>": n, or none.
std::optional<int> AbVersionNumber(std::string_view groupName) {
    for (int part = 0; part < 2; ++part) {
        const size_t split = groupName.find('_');
        if (split == std::string_view::npos) return std::nullopt;
        groupName.remove_prefix(split + 1);
    }
    groupName = groupName.substr(0, groupName.find('_'));
    if (groupName.size() < 2) return std::nullopt;
    groupName.remove_prefix(1);
    return Engine::ParseInt(groupName);
}

std::unique_ptr<IAdsService> StartAdsMock(const ServicesConfig& config,
                                          const std::function<void(bool)>& afterInit) {
    auto ads = std::make_unique<AdsMock>(config.IsEditorAdsLoaded);
    afterInit(true);
    return ads;
}

}  // namespace

ServicesController* GameBehaviour::Services() const {
    return Controllers::Get<ServicesController>();
}

ServicesController::ServicesController() = default;
ServicesController::ServicesController(const ServicesController& other)
    : GameBehaviour(other), config(other.config), def_(other.def_) {}
ServicesController::~ServicesController() = default;

void ServicesController::Setup(ServicesDef def) {
    def_ = std::move(def);
}

void ServicesController::UseApplicationSetup() {
    Engine::StoredSettings* store = Engine::Application::Store();
    ENGINE_CHECK(store, "ServicesController needs Setup(), or the application's stored settings");
    const auto settings = Engine::BuildSettings::Load(Engine::Application::ContentPath() /
                                                      Engine::BuildSettings::kContentPath);
    def_ = ServicesDef::FromBuildSettings(settings, *store);
    // Headless, a show ends by itself after its countdown; the window waits for the close.
    def_.adNetwork.autoClose = Engine::Application::Info().isHeadless;
    def_.eventLogFolder = Engine::Application::DataPath();
    const std::filesystem::path content = Engine::Application::ContentPath();
    config = ServicesConfigFile::Load(content);
    def_.remote.file = content / RemoteSettingsDef::kContentPath;
}

const ServicesConfig& ServicesController::GetConfig() {
    if (!def_.store) UseApplicationSetup();
    return config;
}

void ServicesController::LocateController() {
    Controllers::Add(this);
}

bool ServicesController::IsActive() {
    return GetGameObject().ActiveSelf();
}

float ServicesController::RealNow() const {
    return static_cast<float>(GetTime().RealtimeSinceStartup());
}

// [SECTION] Binding and start-up

void ServicesController::Init() {
    if (!isInit) InitBindingInjection();
}

void ServicesController::InitBindingInjection() {
    isInit = true;
    if (!def_.store) UseApplicationSetup();
    m_Json = std::make_unique<JsonModule>();
    m_Time = std::make_unique<TimeModule>();
    m_DataNormal = std::make_unique<PrefsModule>(*def_.store, *m_Json);
    m_DataSecure = std::make_unique<SecurePrefsModule>(*def_.store, *m_Json, def_.security);
    RemoteSettingsDef remote = def_.remote;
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
    m_ServiceData = std::make_shared<ServiceData>(
        m_DataSecure->GetObject<ServiceData>(SERVICE_DATA_KEY, ServiceData{}));
    const AdjustAnalyticEventConfig* eventConfig =
        config.adjustEventConfig ? &*config.adjustEventConfig : nullptr;
    m_ServiceData->Init(eventConfig,
                        [this](std::string_view name, float value, AnalyticParams& param) {
                            PushEvent(name, value, param);
                        });
    if (eventConfig) m_DictListMilestoneAd = eventConfig->GetListMilestone();
    Pool::Set(m_ServiceData);
}

void ServicesController::BehaviourAwake() {
    if (isInitAwake) return;
    logCapture_ = Engine::Logger::Instance().Subscribe(
        [](const Engine::LogEntry& entry) { SaveLog::AddLog(Logs::From(entry)); });
    Init();
    InitServices();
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
    m_IsNewInstall = m_DataNormal->GetBool(SERVICE_FIRST_TIME, true);
    if (m_IsNewInstall) m_DataNormal->SetBool(SERVICE_FIRST_TIME, false);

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

    if (def_.createAnalytics) {
        m_ListAnalytics = def_.createAnalytics();
    } else if (config.IsTestNoAnalytic || def_.isEditor) {
        m_ListAnalytics.push_back(std::make_unique<AnalyticEventMock>());
    } else {
        AddSdkAnalytics();
    }
    InitSDKAfterATT(true);
    for (const auto& analytic : m_ListAnalytics) analytic->Init();

    config.SetActiveAbByVersion();
    for (const auto& abTest : config.abTestConfigs) SetUpAbTest(abTest, config.bundleVersion);
}

bool ServicesController::IsAndroid() {
    return Engine::Application::Info().platform == "Android";
}

void ServicesController::AddSdkAnalytics() {
    if (!def_.eventLogFolder.empty()) eventLog_ = std::make_unique<EventLog>(def_.eventLogFolder);
    sink_ = SdkEventSink(eventLog_.get(), &GetTime());
    facebookEvents_ = std::make_unique<LocalFacebookSdk>(sink_);
    firebaseEvents_ = std::make_unique<LocalFirebaseSdk>(sink_);
    m_ListAnalytics.push_back(std::make_unique<FBAnalyticEvent>(
        [this] { return facebookSdk_ && facebookSdk_->IsSdkInitialized(); }, *facebookEvents_));
    std::vector<std::string> ignored;
    if (config.adjustEventConfig) {
        for (const auto& row : config.adjustEventConfig->listData) {
            const auto& platform = IsAndroid() ? row.android : row.iOS;
            if (!platform.isPushEventFirebase) ignored.push_back(row.gameEvent);
        }
    }
    auto firebase = std::make_unique<FirebaseAnalyticModule>(*m_SetUpFirebase, std::move(ignored),
                                                             *firebaseEvents_);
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
    facebookSdk_ = facebook.get();
    m_SetUpFacebook = std::move(facebook);
    m_SetUpFacebook->Init([this, isTracking](bool) {
        facebookSdk_->SetAdvertiserTracking(isTracking);
        RaiseInitEvent(EventList::Service::FACEBOOK_LOADED);
    });
    InitAdsAfterGDPR(false, false);
}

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
    adNetwork_ = std::make_unique<LocalAdNetwork>(*this, def_.adNetwork);
    auto module = std::make_unique<ApplovinModule>(*adNetwork_, def_.store, IsAndroid());
    module->Init(config.ApplovinConfig, config.amazonConfig, true, true, std::move(afterInit),
                 [this](std::string_view name, float value, AnalyticParams& param) {
                     PushEvent(name, value, param);
                 });
    module->onAdRevenueAction = [data = m_ServiceData](AdsEnum kind, float revenue) {
        data->OnAdRevenue(kind, revenue);
    };
    module->adjustTrackAdRevenue = [this](const AdRevenueRecord& record) {
        if (m_AdjustAnalytic) m_AdjustAnalytic->TrackAdRevenue(record);
    };
    return module;
}

void ServicesController::RaiseInitEvent(std::string_view name) {
    if (m_IsInitializing) {
        m_InitEvents.emplace_back(name);
        return;
    }
    EventController::RaiseEvent(name, EventParam(this));
}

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
    for (auto& evt : outbox->TakeAll()) PushEvent(evt.name, evt.value, evt.params);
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
        EventController::RaiseEvent(EventList::Service::COUNT_ONE_SEC, EventParam(this));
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

// [SECTION] Service accessors

IDataService& ServicesController::DataNormal() {
    Init();
    return *m_DataNormal;
}

IDataService& ServicesController::DataSecure() {
    Init();
    return *m_DataSecure;
}

IDataService& ServicesController::DataRemote() {
    Init();
    return *m_DataRemote;
}

const IJsonService& ServicesController::Json() {
    Init();
    return *m_Json;
}

ITimeService& ServicesController::Time() {
    Init();
    return *m_Time;
}

ITimeServer& ServicesController::TimeServer() {
    Init();
    return *m_TimeServer;
}

IAdsService& ServicesController::Ads() {
    Init();
    return *m_Ads;
}

IUserLocation& ServicesController::Location() {
    Init();
    return *m_Location;
}

IAnalyticABTestService* ServicesController::ABTest() {
    Init();
    return m_ABTest.get();
}

ServiceData& ServicesController::GetServiceData() {
    Init();
    return *m_ServiceData;
}

// [SECTION] Ads facade

bool ServicesController::IsCanShowFullAds() {
    return Ads().IsLoaded(AdsEnum::INTERSTITIAL);
}

void ServicesController::ShowFullAds(std::function<void()> closeCallback,
                                     std::function<void()> canShowCallback,
                                     std::function<void()> cantShowCallback) {
    Init();
    if (config.IsNoAds || m_ServiceData->isNoAds) {
        Engine::Debug::Log("show full ads");
        Run(closeCallback);
        return;
    }
    m_Ads->Show(AdsEnum::INTERSTITIAL,
                [this, closeCallback = std::move(closeCallback),
                 canShowCallback = std::move(canShowCallback),
                 cantShowCallback = std::move(cantShowCallback)](const AdsEventArgs& result) {
                    if (result.isSuccess) {
                        PushEvent(SHOW_FULL_AD, 1.0f);
                        if (m_AdjustAnalytic) m_AdjustAnalytic->PushEventFullAd();
                        lastFullAdsTime = RealNow();
                        const int count = GetEventCount(SHOW_FULL_AD);
                        if (count > 0 && count < 100 && count % GetMilestone(count) == 0) {
                            PushEvent(fmt::format("inter_{}", count), 1.0f);
                        }
                        Run(canShowCallback);
                    } else {
                        Run(cantShowCallback);
                    }
                    Run(closeCallback);
                });
}

bool ServicesController::IsCanShowFullAdsWithTime(float timeCondition) {
    Init();
    const bool isTimeUp = lastFullAdsTime < 0.0f || RealNow() - lastFullAdsTime >= timeCondition;
    return isTimeUp && IsCanShowFullAds();
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition,
                                             std::function<void()> closeCallback,
                                             std::function<void()> canShowCallback) {
    Init();
    const bool isAllowed = !config.IsNoAds && !m_ServiceData->isNoAds;
    const bool isTimeUp = lastFullAdsTime < 0.0f || RealNow() - lastFullAdsTime >= timeCondition;
    if (isAllowed && isTimeUp) {
        ShowFullAds(std::move(closeCallback), std::move(canShowCallback), {});
        return true;
    }
    Run(closeCallback);
    return false;
}

void ServicesController::ShowRewardAds(std::function<void()> closeCallback,
                                       std::function<void()> skipCallback, bool isResetInterCD) {
    Init();
    if (config.IsNoAds || m_ServiceData->isNoAdsReward) {
        Run(closeCallback);
        return;
    }
    Engine::Debug::Log("Show reward ads");
    if (m_Ads->IsLoaded(AdsEnum::REWARD)) {
        m_Ads->Show(AdsEnum::REWARD, [this, closeCallback = std::move(closeCallback),
                                      skipCallback = std::move(skipCallback),
                                      isResetInterCD](const AdsEventArgs& result) {
            if (result.isSuccess) {
                if (isResetInterCD) lastFullAdsTime = RealNow();
                if (m_AdjustAnalytic) m_AdjustAnalytic->PushEventRewardAd();
                PushEvent(SHOW_REWARD_AD, 1.0f);
                const int count = GetEventCount(SHOW_REWARD_AD);
                if (count > 0 && count < 100 && count % (GetMilestone(count) / 2) == 0) {
                    PushEvent(fmt::format("reward_{}", count), 1.0f);
                }
                if (!result.isSkip) {
                    Run(closeCallback);
                    return;
                }
            }
            Run(skipCallback);
        });
    } else if (m_ServiceData->isInterFallbackForReward) {
        ShowFullAds({}, std::move(closeCallback), std::move(skipCallback));
    } else {
        Run(skipCallback);
    }
}

bool ServicesController::IsRewardLoaded() {
    return Ads().IsLoaded(AdsEnum::REWARD);
}

void ServicesController::ResetTimeShowFullAds() {
    lastFullAdsTime = RealNow();
}

bool ServicesController::IsConfigNoAds() {
    Engine::Debug::Log("config:" + config.name);
    return config.IsNoAds;
}

float ServicesController::BannerHeightFor(float bannerPixels, float canvasScale, glm::vec2 screen,
                                          float safeAreaBottom, std::string_view deviceModel) {
    constexpr std::string_view kNotchHandled[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2"};
    const bool isTall = screen.x > 0.0f && screen.y / screen.x > 2.0f;
    const bool isHandled = std::find(std::begin(kNotchHandled), std::end(kNotchHandled),
                                     deviceModel) != std::end(kNotchHandled);
    const float factor = isTall && !isHandled ? 1.2f : 1.0f;
    const float scale = canvasScale > 0.0f ? canvasScale : 1.0f;
    return factor * (safeAreaBottom + bannerPixels / scale);
}

float ServicesController::GetBannerHeight(const Engine::CanvasScaler& canvasScaler) {
    const float scale = canvasScaler.GetGameObject().GetTransform().LossyScale().y;
    const float banner = Ads().GetBannerHeight();
    Engine::Debug::Log(fmt::format("m_Ads.GetBannerHeight() : {}", banner));
    Engine::Debug::Log(fmt::format("scale: {}", scale));
    return BannerHeightFor(banner, scale, Engine::Application::ScreenSize(),
                           Engine::Application::SafeArea().y, Engine::Application::Info().platform);
}

void ServicesController::ActiveNoAds(bool isActive) {
    Init();
    m_ServiceData->isNoAds = isActive;
    SaveData();
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

void ServicesController::SetActiveBanner(AdsEnum, bool isActive) {
    Init();
    if (m_ServiceData->isNoAds && isActive) return;
    if (isActive) {
        m_Ads->Show(AdsEnum::BANNER_BOTTOM, {});
    } else {
        m_Ads->Hide(AdsEnum::BANNER_BOTTOM);
    }
}

// [SECTION] Analytics relay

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
    RelayOutbox();  // events the game queued earlier go out first, so the order holds
    PushCachedEvents();
    param["count"] = m_EventCount->IncreaseCount(eventName);
    param["Dx"] = m_Retention->GetCountDate();
    param["Dy"] = m_Retention->GetCountDay();
    param["cumulative_revenue"] = m_ServiceData->revTotalAd;
    if (m_ServiceData->dictCustomParams) {
        const auto it = m_ServiceData->dictCustomParams->find(eventName);
        if (it != m_ServiceData->dictCustomParams->end() && it->second) {
            for (auto& [key, custom] : it->second()) param.insert_or_assign(key, custom);
        }
    }
    for (const auto& analytic : m_ListAnalytics) analytic->PushEvent(eventName, value, param);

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
    for (const int milestone : list->second) {
        // A table name such as "rev_inter_0" gives no milestone rather than a division by zero.
        if (milestone <= 0 || count % milestone != 0) continue;
        const std::string eventName = fmt::format("{}{}", prefix, milestone);
        const float valueToSum = m_ServiceData->GetValueToSumRevAd(adType, milestone);
        Engine::Debug::Log(fmt::format("{0} valueToSum:{1}", eventName, valueToSum));
        Engine::Debug::Log(fmt::format("{0} lastRev:{1}", eventName,
                                       m_ServiceData->GetDictMilestoneAd(adType)[milestone]));
        PushEvent(eventName, valueToSum);
        m_ServiceData->SetValueToSumRevAd(adType, milestone);
    }
}

float ServicesController::GetValueToSum() {
    Init();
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
    for (int step = 0; step < 9 && number / value >= 10; ++step) value *= 10;
    return value;
}

void ServicesController::SetPushCustomEventFirebase() {
    if (!config.remoteCustomEventFirebase || !m_FirebaseAnalytic) return;
    m_FirebaseAnalytic->SetDisable(
        !m_DataRemote->GetBool(config.remoteCustomEventFirebase->keyName, true));
}

// [SECTION] A/B tests, saving, server time

void ServicesController::SetUpAbTest(const ABTestConfig& abTest, int versionCode) {
    if (!m_ABTest) return;
    m_ABTest->SetUpTest(abTest, versionCode, m_IsNewInstall,
                        [this, keyName = abTest.KeyName](const std::string& groupName) {
                            LogAbTestGroup(keyName, groupName);
                        });
}

void ServicesController::LogAbTestGroup(const std::string& keyName, const std::string& groupName) {
    Engine::Debug::Log("AB Test event:" + groupName);
    const std::optional<int> parsed = AbVersionNumber(groupName);
    if (!parsed) Engine::Debug::LogError("Version Ab is not a number");
    const int version = parsed.value_or(1);
    Engine::Debug::LogWarning(fmt::format("AbTest event value:{}", version));
    AnalyticParams param{{"version", groupName}};
    PushEvent(keyName, static_cast<float>(version), param);
    SetUserProperty("AB_Version", groupName);
}

void ServicesController::SaveData() {
    // After a reset from the developer panel nothing is written back before the restart.
    if (Pool::Get<Varnel::Game>()->isDebugReset) return;
    Init();
    m_DataSecure->SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    m_DataNormal->Save();
    m_DataSecure->Save();
}

void ServicesController::RequestTimeServer() {
    Init();
    m_TimeServer->RequestTimeNow([this](bool isSuccess) { OnTimeServerResult(isSuccess); });
}

void ServicesController::OnTimeServerResult(bool isSuccess) {
    if (!isSuccess) return;
    m_Retention->UpdateTimeNow();
    EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER);
}

// [SECTION] Support and diagnostics

std::filesystem::path ServicesController::SupportFilePath() const {
    return Engine::Application::DataPath() / SupportCipher::kFileName;
}

bool ServicesController::SaveLogToFile() {
    Init();
    nlohmann::ordered_json logs = nlohmann::ordered_json::array();
    for (const Logs& log : SaveLog::GetLog()) {
        logs.push_back({{"condition", log.condition},
                        {"stackTrace", log.stackTrace},
                        {"type", log.type},
                        {"dateTime", log.dateTime}});
    }
    SupportFileParts parts;
    parts.idfa = m_UserIDFA;
    parts.logJson = logs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (def_.supportCipher.cipherPassPhrase.empty()) {
        Engine::Debug::LogError(
            "SaveLogToFile: the build has no supportCipherPassPhrase; the "
            "records are left out");
    } else {
        const SupportCipher cipher(def_.supportCipher);
        const PlayerSecret* player = Pool::Get<PlayerSecret>();
        parts.playerData = cipher.Encrypt(player ? m_Json->ToJson(*player) : std::string("{}"));
        parts.serviceData = cipher.Encrypt(m_Json->ToJson(*m_ServiceData));
    }
    Engine::Debug::Log("serviceDataEncrypt:\n" + std::string(SupportCipher::kVersionMark) +
                       parts.serviceData);
    Engine::Debug::Log("playerDataEncrypt:\n" + std::string(SupportCipher::kVersionMark) +
                       parts.playerData);
    const std::filesystem::path file = SupportFilePath();
    const std::optional<std::string> error =
        Engine::Application::DataPath().empty()
            ? std::optional<std::string>("no data folder")
            : Engine::WriteFileAtomically(file, BuildSupportFile(parts));
    if (error) {
        Engine::Debug::LogWarning("Log file is in use");
        Engine::Debug::Log("SaveLogToFile: " + *error);
        return false;
    }
    return true;
}

void ServicesController::SendEmail() {
    SaveLogToFile();
    const Engine::ApplicationInfo& app = Engine::Application::Info();
    MailDraft draft;
    draft.address = config.emailSupport;
    draft.subject = app.productName + " " + app.platform + " Support";
    draft.body = app.productName + " version: " + app.version + "\n" + "\n" + "Hello, " + "\n";
    draft.attachment = SupportFilePath();
    Engine::Debug::Log("message SendEmail: " + draft.body);
    const MailRoute route = OpenMailComposer(draft);
    lastMail_ = SentMail{std::move(draft), route};
}

void ServicesController::OpenPrivacyPolicyURL() {
    if (config.privacyPolicy.find_first_not_of(" \t\r\n") == std::string::npos) return;
    Engine::Application::OpenURL(config.privacyPolicy);
}

Engine::Routine ServicesController::IERequestReviewInfo() {
    co_await Engine::NextFrame{};
    if (def_.storeUrl.empty()) {
        Engine::Debug::Log("In-app review: this build names no store page; no review ticket");
        co_return;
    }
    m_PlayReviewInfo = true;
}

void ServicesController::RateUs() {
    Engine::Debug::LogWarning("rate us");
    StartRoutine(IELaunchReview());
}

Engine::Routine ServicesController::IELaunchReview() {
    if (!m_PlayReviewInfo) co_return;
    m_PlayReviewInfo = false;  // a ticket serves one review
    if (!Engine::Application::OpenURL(def_.storeUrl)) {
        Engine::Debug::LogError("launch review error:NoStoreOpener");
    }
    co_await Engine::NextFrame{};
}

void ServicesController::RequestUserIdfa() {
    if (!m_UserIDFA.empty()) {
        Engine::Debug::LogWarning("advertisingId " + m_UserIDFA);
        return;
    }
    Engine::Debug::LogWarning("advertisingId: " + Engine::Application::Info().platform +
                              " has no advertising identifier");
}

std::vector<Engine::FormField> ServicesController::ATTAnalyticForm(std::string_view eventName) {
    const Engine::ApplicationInfo& app = Engine::Application::Info();
    utsname system{};
    std::string model = "unknown";
    std::string os = app.platform;
    if (uname(&system) == 0) {
        model = system.machine;
        os = std::string(system.sysname) + " " + system.release;
    }
    return {{"data[bundleId]", app.identifier},
            {"data[eventName]", std::string(eventName)},
            {"data[deviceModel]", model},
            {"data[deviceVersion]", os},
            {"data[appVersion]", app.version}};
}

void ServicesController::SendATTAnalytic(std::string_view eventName) {
    if (!def_.attAnalyticsUrl.starts_with("https://")) {
        Engine::Debug::LogWarning("SendATTAnalytic: attAnalyticsUrl is no https address; not sent");
        return;
    }
    std::erase_if(attRequests_, [](const auto& request) { return request->IsDone(); });
    const std::vector<Engine::FormField> form = ATTAnalyticForm(eventName);
    attRequests_.push_back(std::make_unique<Engine::WebRequest>(
        Engine::WebRequest::PostForm(def_.attAnalyticsUrl + "/sendAnalyticEvent.php", form),
        [](const Engine::WebResult&) {}));
}

}  // namespace Varnel
