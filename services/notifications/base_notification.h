#pragma once
// The platform-neutral notification service: each operation writes its log line; a platform's
// service derives from it and does the work.

#include <chrono>
#include <string>
#include <string_view>

namespace VarnelModules {

class BaseNotification {
public:
    static constexpr std::string_view NOTIFICATION_CHANNEL_ID = "notification_channel";

    virtual ~BaseNotification() = default;

    static std::string GameName();  // the application's product name

    virtual void Init();
    virtual void CancelAllNotification();
    virtual void ScheduleNotification(std::string_view title, std::string_view message,
                                      std::chrono::seconds timeSpan);
    virtual void RequestAuthorization();

    // The developer's test notification: seconds after the next pause; 0 = none.
    int CheatCodeShowNotificationTime() const { return m_CheatCodeShowNotificationTime; }
    void SetCheatCodeShowNotificationTime(int seconds) {
        m_CheatCodeShowNotificationTime = seconds;
    }

protected:
    int m_CheatCodeShowNotificationTime = 0;
};

}  // namespace VarnelModules
