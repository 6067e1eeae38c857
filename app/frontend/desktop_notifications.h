#pragma once
// The window's desktop notifications (freedesktop, through libnotify) for the game's reminders,
// installed for the life of the object.

#include <string>

namespace Frontend {

class DesktopNotifications {
public:
    explicit DesktopNotifications(const std::string& appName);  // installs; logs when no service
    ~DesktopNotifications();                                    // uninstalls
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

private:
    bool isInit_ = false;
};

}  // namespace Frontend
