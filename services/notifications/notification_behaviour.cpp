/*
 * Ties the reminder data and the notification service to the engine's life-cycle calls, creating
 * both on demand. Until Init has run, a pause or quit schedules nothing. Init also clears the
 * schedule, so Start has to come first for overdue reminders to be shown.
 */
#include "services/notifications/notification_behaviour.h"

#include "engine/application.h"
#include "engine/check.h"
#include "engine/time.h"

namespace VarnelModules {

// The copy starts with m_IsInit false and needs its own Init before its pauses schedule anything.
NotificationBehaviour::NotificationBehaviour(const NotificationBehaviour& other)
    : Engine::Behaviour(other), setup_(other.setup_) {}

const NotificationData* NotificationBehaviour::Data() {
    // The outer optional records that a load was tried, so a missing file is read and logged once
    // and not at each call.
    if (!data_) {
        const std::filesystem::path file =
            setup_.dataFile.empty()
                ? Engine::Application::ContentPath() / NotificationData::kContentPath
                : setup_.dataFile;
        data_ = NotificationData::Load(file);
    }
    return *data_ ? &**data_ : nullptr;
}

DesktopNotification& NotificationBehaviour::Notification() {
    if (!notification_) {
        Engine::StoredSettings* store = setup_.store ? setup_.store : Engine::Application::Store();
        ENGINE_CHECK(store, "NotificationBehaviour needs Setup(), or the application's store");
        notification_ = std::make_unique<DesktopNotification>(*store, GetTime().GetClock());
    }
    return *notification_;
}

void NotificationBehaviour::Init() {
    Notification().Init();
    m_IsInit = true;
}

void NotificationBehaviour::RegisterNotification() {
    const NotificationData* data = Data();
    if (!data || !m_IsInit) return;
    DesktopNotification& notification = Notification();
    // A quit may follow a pause; cancelling first keeps the second run from doubling the series.
    notification.CancelAllNotification();
    const std::string title = BaseNotification::GameName();
    if (const int seconds = notification.CheatCodeShowNotificationTime(); seconds != 0) {
        if (auto message = data->RandomMessage()) {
            notification.ScheduleNotification(title, *message, std::chrono::seconds(seconds));
        }
    }
    // An entry is passed over only when both its own text and listMgs are empty.
    for (size_t id = 0; id < data->listInfo.size(); ++id) {
        if (auto message = data->GetMessage(id)) {
            notification.ScheduleNotification(title, *message, data->GetTimeSpan(id));
        }
    }
}

void NotificationBehaviour::Start() {
    Notification().ShowDue();
}

void NotificationBehaviour::ShowDue() {
    // Tests the pointer instead of calling Notification(), so a frame never creates the service.
    if (notification_) notification_->ShowDue();
}

void NotificationBehaviour::OnApplicationPause(bool paused) {
    if (paused) {
        RegisterNotification();
    } else if (m_IsInit) {
        Notification().CancelAllNotification();
    }
}

void NotificationBehaviour::OnApplicationQuit() {
    RegisterNotification();
}

}  // namespace VarnelModules
