#pragma once
// The desktop's notification service in the place of the phone's: the channel is registered as
// given, the schedule (title, message, fire time in UTC) is kept in the stored settings and
// saved at once, and what falls due is shown through the desktop's notifier while the process
// lives; one that fell due while the game was closed shows once at the next start.

#include <cstdint>
#include <string>
#include <vector>

#include "data/stored_keys.h"
#include "services/notifications/base_notification.h"

namespace Engine {
class Clock;
class StoredSettings;
}  // namespace Engine

namespace VarnelModules {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 0;  // 4: high
    std::string description;
};

struct ScheduledNotification {
    std::string title;
    std::string message;
    int64_t fireTime = 0;  // seconds since 1970-01-01 UTC
};

class DesktopNotification final : public BaseNotification {
public:
    static constexpr std::string_view SCHEDULE_KEY = Varnel::StoredKeys::NOTIFICATION_SCHEDULE;

    // store and clock must outlive the service; the stored schedule is read here.
    DesktopNotification(Engine::StoredSettings& store, const Engine::Clock& clock);

    void Init() override;  // the base line, cancels all, registers the channel
    void CancelAllNotification() override;
    void ScheduleNotification(std::string_view title, std::string_view message,
                              std::chrono::seconds timeSpan) override;

    // Shows, once each, the scheduled notifications whose time has come, and forgets them.
    void ShowDue();

    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    const std::vector<ScheduledNotification>& Shown() const { return shown_; }  // this process
    const NotificationChannel* Channel() const { return isChannel_ ? &channel_ : nullptr; }

private:
    int64_t Now() const;
    void Store();

    Engine::StoredSettings& store_;
    const Engine::Clock& clock_;
    std::vector<ScheduledNotification> scheduled_;  // by fire time
    std::vector<ScheduledNotification> shown_;
    NotificationChannel channel_;
    bool isChannel_ = false;
};

}  // namespace VarnelModules
