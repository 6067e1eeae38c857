#pragma once

#include <optional>
#include <string_view>

namespace VarnelModules {

enum class NotificationTimeType { Second = 0, Hour = 1, Day = 2 };

// "Second", "Hour", "Day"; none for any other text.
std::optional<NotificationTimeType> ParseNotificationTimeType(std::string_view name);

}  // namespace VarnelModules
