// ServicesController: construction, set-up from the application, lookup and the service accessors.
#include "services/controller/services_controller.h"

#include "core/controllers.h"
#include "data/data_service.h"
#include "engine/application.h"
#include "engine/build_settings.h"
#include "engine/check.h"
#include "engine/game_object.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytic_event_service.h"
#include "services/controller/event_count_module.h"
#include "services/controller/services_config_file.h"
#include "services/controller/set_up_sdk_service.h"
#include "services/platform/event_log.h"
#include "services/platform/local_ad_network.h"
#include "services/platform/local_facebook_sdk.h"
#include "services/platform/local_firebase_sdk.h"
#include "services/time/retention_module.h"
#include "services/time/time_server.h"
#include "services/time/time_service.h"
#include "services/time/user_location.h"

namespace Varnel {

ServicesController* GameBehaviour::Services() const {
    return Controllers::Get<ServicesController>();
}

ServicesController::ServicesController() = default;
// Members left out of this list take their in-class defaults, so a copy starts with isInit false,
// lastFullAdsTime at -1 and empty service pointers. A new member that a clone must carry has to be
// added here by hand.
ServicesController::ServicesController(const ServicesController& other)
    : GameBehaviour(other), config(other.config), def_(other.def_) {}
ServicesController::~ServicesController() {
    // The controller does not own the store, which can live on after it. The hook is cleared in
    // the destructor's body because eventLog_ is destroyed only after the body ends.
    if (eventLog_ && def_.store) def_.store->SetSpaceMaker({});
}

void ServicesController::Setup(ServicesDef def) {
    def_ = std::move(def);
}

void ServicesController::UseApplicationSetup() {
    Engine::StoredSettings* store = Engine::Application::Store();
    ENGINE_CHECK(store, "ServicesController needs Setup(), or the application's stored settings");
    const auto settings = Engine::BuildSettings::Load(Engine::Application::ContentPath() /
                                                      Engine::BuildSettings::kContentPath);
    // This replaces def_ as a whole, so the run's own values below must be assigned after it; set
    // earlier, they would be lost.
    def_ = ServicesDef::FromBuildSettings(settings, *store);
    // Headless, a show ends by itself after its countdown; the window waits for the close.
    def_.adNetwork.autoClose = Engine::Application::Info().isHeadless;
    def_.eventLogFolder = Engine::Application::DataPath();
    const std::filesystem::path content = Engine::Application::ContentPath();
    config = ServicesConfigFile::Load(content);
    def_.remote.file = content / RemoteSettingsDef::kContentPath;
}

const ServicesConfig& ServicesController::GetConfig() {
    // A null store is the sign that Setup() gave nothing. Loading then overwrites config
    // completely, including values set on it before; with a store in place, config is returned as
    // it stands.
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
    // A float is fine enough for ad cooldowns counted in seconds: after 100000 seconds,
    // neighbouring values are still only 1/128 second apart.
    return static_cast<float>(GetTime().RealtimeSinceStartup());
}

IDataService& ServicesController::DataNormal() {
    // The service pointers are empty until the binding has run, so each accessor calls Init()
    // before it dereferences one. The controller keeps ownership, and a returned reference must
    // not be used after the controller is destroyed.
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
    // Handed out as a pointer, unlike its neighbours, so an unbound service reaches the caller as
    // null instead of being dereferenced here.
    return m_ABTest.get();
}

ServiceData& ServicesController::GetServiceData() {
    Init();
    return *m_ServiceData;
}

}  // namespace Varnel
