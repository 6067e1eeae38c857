#pragma once
// The reminders module under the module host: once initialised, every pause or quit replaces
// the pending reminders with a fresh series from the schedule; a resume cancels them, so none
// fires during play. Due reminders are shown from its frames (which run while paused too).

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/component.h"
#include "services/notifications/desktop_notification.h"
#include "services/notifications/notification_data.h"

namespace VarnelModules {

struct NotificationSetup {
    Engine::StoredSettings* store = nullptr;  // null: the application's
    std::filesystem::path dataFile;           // empty: the content's settings/notifications.json
};

class NotificationBehaviour : public Engine::Behaviour {
public:
    NotificationBehaviour() = default;
    NotificationBehaviour(const NotificationBehaviour& other);  // the setup, no live service

    void Setup(NotificationSetup setup) { setup_ = std::move(setup); }  // before the first use

    const NotificationData* Data();       // loaded on first use; null when missing
    DesktopNotification& Notification();  // created on first use
    bool IsInit() const { return m_IsInit; }

    void Init();                  // the service's Init; from then on pauses schedule
    void RegisterNotification();  // cancels all, then schedules the test one and the series

    // Shows the reminders whose time has come. The frames call it; a window that runs no frames
    // while paused calls it itself.
    void ShowDue();

    void Start() override;  // shows what fell due while the game was closed
    void Update() override { ShowDue(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    NotificationSetup setup_;
    std::optional<std::optional<NotificationData>> data_;  // outer: loaded yet
    std::unique_ptr<DesktopNotification> notification_;
    bool m_IsInit = false;
};

}  // namespace VarnelModules
