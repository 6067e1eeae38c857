/*
 * Formats a wall time by splitting it into a calendar date and a time of day, without any zone
 * conversion.
 */
#include "services/time/date_time_text.h"

#include <fmt/format.h>

namespace Varnel {

std::string DateTimeText(Engine::WallTime time) {
    using namespace std::chrono;
    // Rounding down keeps the clock part non-negative before 1970: one second before the epoch
    // gives 1969-12-31 23:59:59.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

}  // namespace Varnel
