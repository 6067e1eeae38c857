// ServicesController: the A/B tests, saving the services record and the server time.
#include "services/controller/services_controller.h"

#include <optional>

#include <fmt/format.h>

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/data_service.h"
#include "data/game.h"
#include "data/json_member_reader.h"
#include "engine/log.h"
#include "engine/number_parse.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/revenue/service_data.h"
#include "services/time/retention_module.h"
#include "services/time/time_server.h"

namespace Varnel {

namespace {

// The version number of a group name "AB_<date>_v<n>": n, or none.
std::optional<int> AbVersionNumber(std::string_view groupName) {
    // Each pass drops the text up to and including one underscore: "AB_x_v3" becomes "x_v3", then
    // "v3". A name with fewer than two underscores has no version.
    for (int part = 0; part < 2; ++part) {
        const size_t split = groupName.find('_');
        if (split == std::string_view::npos) return std::nullopt;
        groupName.remove_prefix(split + 1);
    }
    // Cuts off any further part, so "v3_b" also becomes "v3". Without another underscore the whole
    // rest is kept.
    groupName = groupName.substr(0, groupName.find('_'));
    if (groupName.size() < 2) return std::nullopt;
    // Drops one leading character without checking that it is a "v"; the size test above ensures a
    // digit can follow.
    groupName.remove_prefix(1);
    return Engine::ParseInt(groupName);
}

}  // namespace

void ServicesController::SetUpAbTest(const ABTestConfig& abTest, int versionCode) {
    // The A/B service exists only after InitServices, so an earlier call is ignored.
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
    // A group without a readable number is still reported, with value 1. The full group name goes
    // along as a parameter and as the user property.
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
    JsonDocument record(*m_ServiceData);
    // Carries members of the stored document that the typed record lacks into the new one. Writing
    // the typed record alone would drop them.
    KeepUnknownMembers(storedServiceData_, record);
    m_DataSecure->SetString(SERVICE_DATA_KEY, m_Json->WriteDocument(record));
    m_DataNormal->Save();
    m_DataSecure->Save();
}

void ServicesController::RequestTimeServer() {
    Init();
    m_TimeServer->RequestTimeNow([this](bool isSuccess) { OnTimeServerResult(isSuccess); });
}

void ServicesController::OnTimeServerResult(bool isSuccess) {
    if (!isSuccess) return;
    // Retention is updated before the event is raised, so listeners that read the day counts see
    // the new time. A failed request changes nothing.
    m_Retention->UpdateTimeNow();
    EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER);
}

}  // namespace Varnel
