/*
 * Takes a snapshot of what the services hold as ordered JSON, one function per subject, each
 * looking up its controllers anew at the call. Keys go in by a fixed order, which ordered_json
 * keeps, so two snapshots can be compared as text. A controller that is not there yields null or
 * an empty value instead of a failure, so each function tests its pointers before it reads through
 * them.
 */
#include "app/script_services_state.h"

#include <chrono>
#include <filesystem>

#include "app/script_game_fields.h"
#include "core/controllers.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/abtest/ab_test_controller.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/consent/consent_controller.h"
#include "services/controller/services_controller.h"
#include "services/notifications/notification_behaviour.h"
#include "services/support/module_controller.h"
#include "services/time/date_time_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Serves both the pending and the shown reminders. fireTime is taken as whole seconds since the
// wall clock's epoch, so 60 is one minute after it. Starting from Json::array() makes an empty
// list print as [] and not as null.
Json Scheduled(const std::vector<VarnelModules::ScheduledNotification>& list) {
    Json entries = Json::array();
    for (const auto& entry : list) {
        const Engine::WallTime fire{std::chrono::seconds(entry.fireTime)};
        entries.push_back({{"title", entry.title},
                           {"message", entry.message},
                           {"fireTimeUtc", Varnel::DateTimeText(fire)}});
    }
    return entries;
}

}  // namespace

Json AbState() {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    auto* controller = Varnel::Controllers::Get<Varnel::ABTestController>();
    const Varnel::Game* game = Varnel::Pool::Get<Varnel::Game>();
    Json state;
    const Varnel::ABTestConfig* current = controller ? controller->CurrentTest() : nullptr;
    state["test"] = current ? Json(current->KeyName) : Json();
    state["group"] = current ? Json(controller->CurrentGroup()) : Json();
    // Without a current test the group is -1 and the name null. A group past the end of the names,
    // such as 3 with three names, still appears under "group" but has a null "groupName".
    const int group = current ? controller->CurrentGroup() : -1;
    const bool isNamed = current && group >= 0 && size_t(group) < current->ListEventsAB.size();
    state["groupName"] = isNamed ? Json(current->ListEventsAB[size_t(group)]) : Json();
    Json stored = Json::object();
    Varnel::IAnalyticABTestService* ab = services ? services->ABTest() : nullptr;
    if (services && ab) {
        for (const Varnel::ABTestConfig& test : services->config.abTestConfigs) {
            // A test with no stored value gets no key at all, which tells it apart from one that
            // stored 0.
            if (ab->HasValue(test.KeyName)) stored[test.KeyName] = ab->GetValue(test.KeyName, 0);
        }
    }
    state["stored"] = stored;
    state["switches"] = game ? GameFieldsJson(*game) : Json();
    return state;
}

Json ConsentState(const Engine::Scene& scene) {
    const auto* consent = scene.FindObjectOfType<Varnel::ConsentController>(true);
    if (!consent) return Json();
    // A null object counts as not shown, the same as an inactive one.
    const auto shows = [](const Engine::GameObject* object) {
        return object && object->ActiveInHierarchy();
    };
    const Varnel::IConsentService* service = consent->ConsentService();
    return {{"canvas", shows(consent->canvasConsent)},
            {"spinner", shows(consent->loadingObj)},
            {"panel", shows(consent->panelConsent)},
            {"waiting", consent->IsWaiting()},
            {"onRecord", service ? Json(service->IsHaveConsent()) : Json()}};
}

Json NotificationsState() {
    VarnelModules::NotificationBehaviour* behaviour =
        VarnelModules::ModuleController::notificationBehaviour;
    if (!behaviour) return Json();
    VarnelModules::DesktopNotification& notification = behaviour->Notification();
    const VarnelModules::NotificationChannel* channel = notification.Channel();
    return {{"isInit", behaviour->IsInit()},
            {"channel", channel ? Json(channel->name) : Json()},
            {"scheduled", Scheduled(notification.Scheduled())},
            {"shown", Scheduled(notification.Shown())}};
}

Json SupportState() {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    if (!services) return Json();
    // Stays null until a mail has been recorded.
    Json mail;
    if (const auto& sent = services->LastMail()) {
        // Only the attachment's file name goes in: its folder can differ from run to run and would
        // spoil a comparison.
        mail = {{"route", Varnel::MailRouteName(sent->route)},
                {"to", sent->draft.address},
                {"subject", sent->draft.subject},
                {"body", sent->draft.body},
                {"attachment", sent->draft.attachment.filename().string()}};
    }
    // With an error code exists() does not throw on a file system error but returns false, so such
    // an error reads as no file.
    std::error_code error;
    return {{"idfa", services->UserIdfa()},
            {"reviewTicket", services->HasReviewTicket()},
            {"supportFile", std::filesystem::exists(services->SupportFilePath(), error)},
            {"mail", mail}};
}
