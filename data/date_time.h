#pragma once
// A local date and time as the save record stores it: ticks of 100 ns since 1 January of year 1,
// 00:00, so that records written by the game on any platform read back alike.

#include <cstdint>
#include <string>

#include "engine/clock.h"

namespace Varnel {

struct DateTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01 00:00
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9…

    int64_t ticks = 0;

    static DateTime FromWallTime(Engine::WallTime local);
    static DateTime LocalNow(const Engine::Clock& clock) { return FromWallTime(clock.LocalNow()); }
    static bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= MAX_TICKS; }

    // "MM/dd/yyyy HH:mm:ss", e.g. "01/31/2026 09:05:00".
    std::string Format() const;

    auto operator<=>(const DateTime&) const = default;
};

// Whole seconds from `from` to `to`, truncated toward zero (negative when `to` is earlier).
int64_t WholeSecondsBetween(DateTime from, DateTime to);

}  // namespace Varnel
