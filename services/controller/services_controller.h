#pragma once
// The one owner of the game's outside services: storage, JSON, clocks, location, ads, analytics
// and A/B tests. It binds them once, starts the SDKs, reports each finished start-up step as a
// "Service." event (queued until the first frame), and is the facade through which the game shows
// ads, reports analytics and saves the services record.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/analytic_params.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "data/json_service.h"
#include "data/storage_services.h"
#include "data/stored_keys.h"
#include "engine/signal.h"
#include "engine/web_request.h"
#include "services/controller/services_config.h"
#include "services/controller/services_def.h"
#include "services/platform/sdk_event_sink.h"
#include "services/revenue/rev_ad_type.h"
#include "services/support/mail_composer.h"

namespace Engine {
class CanvasScaler;
}

namespace Varnel {

class IDataService;
class IJsonService;
class ITimeService;
class ITimeServer;
class IAdsService;
class IUserLocation;
class IAnalyticABTestService;
class IAnalyticEvent;
class ISetUpSdkService;
class LocalAdNetwork;
class AdjustAnalyticModule;
class EventLog;
class LocalFacebookSdk;
class LocalFirebaseSdk;
class SetUpFacebookModule;
class EventCountModule;
class RetentionModule;
class ServiceData;
struct ABTestConfig;
namespace TrackingEvent {
class AnalyticEvent;
}

class ServicesController : public GameBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate,
                           public IEventPauseApp,
                           public IEventQuitApp,
                           public IStorageServices {
public:
    static constexpr std::string_view SERVICE_DATA_KEY = StoredKeys::SERVICE_DATA_KEY;
    static constexpr std::string_view SERVICE_FIRST_TIME = StoredKeys::SERVICE_FIRST_TIME;
    static constexpr std::string_view SERVER_URL_KEY = StoredKeys::SERVER_URL_KEY;
    static constexpr std::string_view USER_IDFA = StoredKeys::USER_IDFA;
    static constexpr std::string_view LAST_TOTAL_REV = StoredKeys::LAST_TOTAL_REV;

    ServicesConfig config;

    ServicesController();
    // A clone (of a template) takes the editor-set configuration and setup, no live services.
    ServicesController(const ServicesController& other);
    ~ServicesController() override;

    // The platform store, the build settings and the stand-ins of the run; before the scene
    // starts. Without it, binding takes the application's store and build settings.
    void Setup(ServicesDef def);

    // The configuration, read from content first when no Setup() gave one; the consent step reads
    // it before the services are bound.
    const ServicesConfig& GetConfig();

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;  // relays the analytics outbox
    void BehaviourPauseApp(bool isPause) override;   // saves on pause only
    void BehaviourQuitApp() override;

    // Each binds the services first when that has not happened yet.
    void Init();
    IDataService& DataNormal() override;
    IDataService& DataSecure() override;
    IDataService& DataRemote();  // the plain store, whose Load fills the remote settings
    const IJsonService& Json();
    ITimeService& Time();
    ITimeServer& TimeServer();
    IAdsService& Ads();
    IUserLocation& Location();
    IAnalyticABTestService* ABTest();  // the A/B-test service
    ServiceData& GetServiceData();
    // The desktop ad network the mediation module runs on (the window draws its shows, scripts
    // skip or fail them); null on the editor's stand-in or a test's own ad service.
    LocalAdNetwork* AdNetwork() { return adNetwork_.get(); }

    // Ads facade; main thread; every callback may be empty.
    bool IsCanShowFullAds();
    void ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                     std::function<void()> cantShowCallback);
    bool IsCanShowFullAdsWithTime(float timeCondition);  // seconds of real time
    // True when an interstitial was requested; otherwise only closeCallback runs.
    bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                             std::function<void()> canShowCallback);
    // closeCallback is the reward; skipCallback runs when none is earned.
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback,
                       bool isResetInterCD);
    bool IsRewardLoaded();  // the ad service has a rewarded ad
    void ResetTimeShowFullAds();
    bool IsConfigNoAds();
    // The banner's height in the canvas's units plus the safe area's bottom, 1.2 times on a
    // screen taller than twice its width (but on three phones whose notch the SDK handles).
    float GetBannerHeight(const Engine::CanvasScaler& canvasScaler);
    static float BannerHeightFor(float bannerPixels, float canvasScale, glm::vec2 screen,
                                 float safeAreaBottom, std::string_view deviceModel);
    void ActiveNoAds(bool isActive);
    void SetActiveBanner(AdsEnum bannerType, bool isActive);  // always the bottom banner

    // Analytics relay: adds "count", "Dx", "Dy", "cumulative_revenue" and the custom parameters
    // to the caller's map (in place), then hands it to every backend in order.
    void PushEvent(const TrackingEvent::AnalyticEvent& evt);
    void PushEvent(std::string_view eventName, float value);
    void PushEvent(std::string_view eventName, float value, AnalyticParams& param);
    void SetUserProperty(std::string_view name, std::string_view property);
    void PushCachedEvents();
    int GetEventCount(std::string_view eventName);
    float GetRevAllAd();
    void SetRevAllAd(float value);

    // The services record into the protected store, then both stores persist; nothing after a
    // developer panel reset (isDebugReset of the game record).
    void SaveData() override;
    void RequestTimeServer();
    void SetUpAbTest(const ABTestConfig& abTest, int versionCode);
    void SetPushCustomEventFirebase();
    void PushEventMilestoneAd(RevAdType adType, int count);
    float GetValueToSum();                // revenue since the last purchase event sent to Facebook
    static int GetMilestone(int number);  // 10 for 1-99, 100 for 100-999, ...

    // Support and diagnostics.
    bool SaveLogToFile();  // the support file in the data folder; false: "Log file is in use"
    void SendEmail();      // the support mail with the support file, in the desktop's composer
    void OpenPrivacyPolicyURL();  // config.privacyPolicy, when set
    void RateUs();                // the review, once, when a review ticket is held
    void RequestUserIdfa();       // a desktop has no advertising id: it stays empty
    void SendATTAnalytic(std::string_view eventName);  // one form post to the https endpoint
    // The tracking-consent form as SendATTAnalytic posts it.
    static std::vector<Engine::FormField> ATTAnalyticForm(std::string_view eventName);
    std::filesystem::path SupportFilePath() const;
    bool HasReviewTicket() const { return m_PlayReviewInfo; }
    const std::string& UserIdfa() const { return m_UserIDFA; }
    struct SentMail {
        MailDraft draft;
        MailRoute route = MailRoute::Logged;
    };
    const std::optional<SentMail>& LastMail() const { return lastMail_; }  // this scene's last

    bool isInit = false;
    bool isInitAllServices = false;
    bool isInitAwake = false;
    float lastFullAdsTime = -1.0f;  // seconds of real time since start; -1 = never

private:
    // The ad shows' analytics events, counted for the milestone and purchase reports.
    static constexpr std::string_view SHOW_FULL_AD = "show_full_ad";
    static constexpr std::string_view SHOW_REWARD_AD = "show_reward_ad";

    void InitBindingInjection();
    void UseApplicationSetup();
    void InitServices();
    void InitSDKAfterATT(bool isTracking);
    void InitAdsAfterGDPR(bool isAccept, bool isGdpr);
    std::unique_ptr<IAdsService> StartApplovin(std::function<void(bool)> afterInit);
    void AddSdkAnalytics();     // the Facebook and Firebase backends over the desktop layers
    void AddAdjustAnalytics();  // the attribution backend with the event table
    static bool IsAndroid();
    void RaiseInitEvent(std::string_view name);
    void OnTimeServerResult(bool isSuccess);
    void OnPushEvent(std::string_view eventName);
    void RelayOutbox();
    void FlushEventLog();  // relays the outbox first
    void LogAbTestGroup(const std::string& keyName, const std::string& groupName);
    float RealNow() const;
    Engine::Routine IEOneSecTick();
    Engine::Routine IELoadAds();
    Engine::Routine IERequestReviewInfo();
    Engine::Routine IELaunchReview();

    ServicesDef def_;
    std::shared_ptr<ServiceData> m_ServiceData;
    JsonDocument storedServiceData_;  // as read at start: its members this build lacks are kept
    bool m_IsNewInstall = true;
    float oneSec = 1.0f;  // seconds of real time between two ticks
    bool m_IsInitializing = true;
    std::vector<std::string> m_InitEvents;
    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<RetentionModule> m_Retention;
    IAnalyticEvent* m_FirebaseAnalytic = nullptr;
    std::map<RevAdType, std::vector<int>> m_DictListMilestoneAd;
    std::string m_UserIDFA;
    std::unique_ptr<ISetUpSdkService> m_SetUpFacebook;
    SetUpFacebookModule* facebookSdk_ = nullptr;  // m_SetUpFacebook once the real start-up runs
    std::unique_ptr<ISetUpSdkService> m_SetUpFirebase;
    std::unique_ptr<IDataService> m_DataNormal;
    std::unique_ptr<IDataService> m_DataSecure;
    std::unique_ptr<IDataService> m_DataRemote;
    std::unique_ptr<IJsonService> m_Json;
    std::unique_ptr<ITimeService> m_Time;
    std::unique_ptr<ITimeServer> m_TimeServer;
    std::unique_ptr<LocalAdNetwork> adNetwork_;  // declared first: it outlives the module on it
    std::unique_ptr<IAdsService> m_Ads;
    std::unique_ptr<IUserLocation> m_Location;
    std::unique_ptr<IAnalyticABTestService> m_ABTest;
    // The event log and the SDK layers writing to it outlive the backends over them.
    std::unique_ptr<EventLog> eventLog_;
    SdkEventSink sink_;
    std::unique_ptr<LocalFacebookSdk> facebookEvents_;
    std::unique_ptr<LocalFirebaseSdk> firebaseEvents_;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
    AdjustAnalyticModule* m_AdjustAnalytic = nullptr;  // also in m_ListAnalytics
    Engine::RoutineHandle loadAdsRoutine_;
    Engine::Subscription logCapture_;
    bool m_PlayReviewInfo = false;  // the review ticket: held until one review used it
    std::optional<SentMail> lastMail_;
    std::vector<std::unique_ptr<Engine::WebRequest>> attRequests_;
};

}  // namespace Varnel
