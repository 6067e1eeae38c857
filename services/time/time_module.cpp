/*
 * Splits a second count into clock fields by integer division and prints them with at least two
 * digits each.
 */
#include "services/time/time_module.h"

#include <fmt/format.h>

namespace Varnel {

void TimeModule::SetTotalSeconds(int totalSeconds) {
    days_ = totalSeconds / 86400;
    // The remainder drops whole days first: 90061 gives 1 day, 1 hour, 1 minute and 1 second,
    // printed as "01:01:01" without the day.
    hours_ = totalSeconds % 86400 / 3600;
    minutes_ = totalSeconds % 3600 / 60;
    seconds_ = totalSeconds % 60;
}

std::string TimeModule::GetTimeString(bool withSpace) const {
    const std::string_view separator = withSpace ? " : " : ":";
    return fmt::format("{:02}{}{:02}{}{:02}", hours_, separator, minutes_, separator, seconds_);
}

}  // namespace Varnel
