#pragma once
// The reminders' schedule and messages (content: settings/notifications.json).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/notifications/notification_time_type.h"

namespace VarnelModules {

struct NotificationInfo {
    std::string message;  // empty: a random one of listMgs
    float time = 0.0f;
    NotificationTimeType timeType = NotificationTimeType::Second;
};

class NotificationData {
public:
    static constexpr std::string_view kContentPath = "settings/notifications.json";

    std::vector<std::string> listMgs;
    std::vector<NotificationInfo> listInfo;

    // Null (logged) when the file is missing or no JSON object; bad entries are logged and
    // dropped.
    static std::optional<NotificationData> Load(const std::filesystem::path& file);
    static std::optional<NotificationData> Parse(std::string_view json,
                                                 const std::filesystem::path& file);

    // A uniformly random message (the shared generator); none, with an error line, when
    // listMgs is empty.
    std::optional<std::string> RandomMessage() const;
    std::optional<std::string> GetMessage(size_t id) const;  // the entry's, else RandomMessage
    std::chrono::seconds GetTimeSpan(size_t id) const;       // any type but Second, Hour: days
};

}  // namespace VarnelModules
