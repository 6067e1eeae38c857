/*
 * Writes one fixed warning line per operation and schedules nothing itself. An overriding method
 * that calls its base first keeps the same log trace on its platform; title, message and delay do
 * not appear in the line.
 */
#include "services/notifications/base_notification.h"

#include "engine/application.h"
#include "engine/log.h"

namespace VarnelModules {

std::string BaseNotification::GameName() {
    return Engine::Application::Info().productName;
}

void BaseNotification::Init() {
    Engine::Debug::LogWarning("Notification: Init");
}

void BaseNotification::CancelAllNotification() {
    Engine::Debug::LogWarning("Notification: CancelAllNotification");
}

void BaseNotification::ScheduleNotification(std::string_view, std::string_view,
                                            std::chrono::seconds) {
    Engine::Debug::LogWarning("Notification: ScheduleNotification");
}

void BaseNotification::RequestAuthorization() {
    Engine::Debug::LogWarning("Notification: RequestAuthorization");
}

}  // namespace VarnelModules
