/*
 * Backs the engine's notifier with libnotify for as long as a DesktopNotifications object lives.
 * The constructor installs ShowNotification only once libnotify has started, and the destructor
 * undoes both steps only in that case.
 */
#include "app/frontend/desktop_notifications.h"

#include <libnotify/notify.h>

#include "engine/desktop_notifier.h"
#include "engine/log.h"

namespace Frontend {

namespace {

bool ShowNotification(std::string_view title, std::string_view body) {
    // libnotify takes C strings, and a string_view need not end in a null, hence the copies.
    const std::string titleText(title);
    const std::string bodyText(body);
    NotifyNotification* notification =
        notify_notification_new(titleText.c_str(), bodyText.c_str(), nullptr);
    GError* error = nullptr;
    const bool isShown = notify_notification_show(notification, &error);
    if (error) {
        Engine::Debug::Log(std::string("Notification service: ") + error->message);
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(notification));
    return isShown;
}

}  // namespace

DesktopNotifications::DesktopNotifications(const std::string& appName) {
    isInit_ = notify_init(appName.c_str());
    if (!isInit_) {
        Engine::Debug::Log("Notification service: libnotify could not start");
        return;
    }
    Engine::DesktopNotifier::Install(ShowNotification);
}

DesktopNotifications::~DesktopNotifications() {
    if (!isInit_) return;
    // Uninstalled first, so the notifier no longer holds ShowNotification when libnotify shuts
    // down.
    Engine::DesktopNotifier::Install({});
    notify_uninit();
}

}  // namespace Frontend
