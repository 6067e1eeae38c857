#include "engine/clock.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace Engine {

double SystemClock::RealSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

// Asked afresh on each call, so it follows daylight saving; two hours ahead of UTC gives 7200.
std::chrono::seconds SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void ManualClock::Advance(double seconds) {
    real_ += seconds;
    JumpWall(seconds);
}

bool ManualClock::JumpWall(double seconds) {
    using Ticks = WallTime::duration;
    const double ticks =
        std::chrono::duration<double, Ticks::period>(std::chrono::duration<double>(seconds))
            .count();
    const double now = static_cast<double>(utc_.time_since_epoch().count());
    // Checked in double, before any conversion to the tick count could overflow; a day short
    // of either end, so that local time (UTC plus an offset) stays inside too.
    constexpr double kDay =
        std::chrono::duration<double, Ticks::period>(std::chrono::days(1)).count();
    constexpr double kLast = static_cast<double>(std::numeric_limits<Ticks::rep>::max()) - kDay;
    constexpr double kFirst = static_cast<double>(std::numeric_limits<Ticks::rep>::min()) + kDay;
    if (!std::isfinite(ticks) || now + ticks >= kLast || now + ticks <= kFirst) return false;
    utc_ += Ticks(static_cast<Ticks::rep>(ticks));
    return true;
}

WallTime ManualClock::DefaultStart() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1} + hours{12};
}

}  // namespace Engine
