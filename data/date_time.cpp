/*
 * Converts local wall time to ticks and ticks to text by shifting between year 1 and the Unix
 * epoch that chrono counts from.
 */
#include "data/date_time.h"

#include <chrono>

#include <fmt/format.h>

namespace Varnel {

namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TICKS_PER_SECOND>>;
constexpr int64_t TICKS_PER_DAY = DateTime::TICKS_PER_SECOND * 86'400;
// Exact, because the epoch falls on a midnight: 621,355,968,000,000,000 / 864,000,000,000 =
// 719,162 days.
constexpr int64_t DAYS_BEFORE_UNIX_EPOCH = DateTime::UNIX_EPOCH_TICKS / TICKS_PER_DAY;
}  // namespace

DateTime DateTime::FromWallTime(Engine::WallTime local) {
    // Floor, unlike a plain cast, also rounds times before 1970 down to the earlier tick.
    return {UNIX_EPOCH_TICKS + std::chrono::floor<Ticks>(local.time_since_epoch()).count()};
}

std::string DateTime::Format() const {
    using namespace std::chrono;
    const int64_t days = ticks / TICKS_PER_DAY;
    const int64_t secondsOfDay = (ticks % TICKS_PER_DAY) / TICKS_PER_SECOND;
    const year_month_day date{sys_days{std::chrono::days{days - DAYS_BEFORE_UNIX_EPOCH}}};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                       secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
}

int64_t WholeSecondsBetween(DateTime from, DateTime to) {
    return (to.ticks - from.ticks) / DateTime::TICKS_PER_SECOND;
}

}  // namespace Varnel
