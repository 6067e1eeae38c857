#include "services/controller/services_controller.h"

#include "core/controllers.h"
#include "core/pool.h"
#include "data/prefs_module.h"
#include "data/secure_prefs_module.h"
#include "engine/check.h"
#include "engine/log.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytic_event_service.h"
#include "services/controller/event_count_module.h"
#include "services/controller/set_up_sdk_service.h"
#include "services/revenue/service_data.h"
#include "services/time/retention_module.h"
#include "services/time/time_server.h"
#include "services/time/time_service.h"
#include "services/time/user_location.h"

namespace Varnel {

namespace {
class CompactJson final : public IJsonService {
public:
    std::string WriteDocument(const JsonDocument& document) const override {
        return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    JsonDocument ReadDocument(std::string_view text) const override {
        if (text.empty()) return nullptr;
        JsonDocument document = JsonDocument::parse(text, nullptr, false);
        return document.is_discarded() ? JsonDocument() : document;
    }
};
}  // namespace

ServicesController::ServicesController() = default;
ServicesController::~ServicesController() = default;

void ServicesController::Setup(ServicesDef def) {
    def_ = std::move(def);
}

void ServicesController::LocateController() {
    Controllers::Add(this);
}

bool ServicesController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void ServicesController::OnEventRaise(std::string_view, const EventParam&) {}

void ServicesController::BehaviourAwake() {
    if (isInitAwake) return;
    Init();
    isInitAwake = true;
}

void ServicesController::BehaviourStart() {
    m_IsInitializing = false;
}

void ServicesController::BehaviourPauseApp(bool isPause) {
    if (isPause) SaveData();
}

void ServicesController::BehaviourQuitApp() {
    SaveData();
}

void ServicesController::Init() {
    if (!isInit) InitBindingInjection();
}

void ServicesController::InitBindingInjection() {
    isInit = true;
    ENGINE_CHECK(def_.store, "ServicesController needs Setup() with the platform store before use");
    m_Json = std::make_unique<CompactJson>();
    m_DataNormal = std::make_unique<PrefsModule>(*def_.store, *m_Json);
    m_DataSecure = std::make_unique<SecurePrefsModule>(*def_.store, *m_Json, def_.security);
    m_DataRemote = m_DataNormal.get();
    m_EventCount = std::make_unique<EventCountModule>(*m_DataNormal);
    m_ServiceData = std::make_shared<ServiceData>(
        m_DataSecure->GetObject<ServiceData>(SERVICE_DATA_KEY, ServiceData{}));
    Pool::Set(m_ServiceData);
}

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

void ServicesController::SaveData() {
    Init();
    m_DataSecure->SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    m_DataNormal->Save();
    m_DataSecure->Save();
}

}  // namespace Varnel
