/*
 * Reads real time from the steady clock, which changes to the system date cannot move, and wall
 * time from the system clock. The manual clock moves only when told.
 */
#include "engine/clock.h"

#include <ctime>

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

void ManualClock::JumpWall(double seconds) {
    // The cast drops any fraction below the wall clock's tick; negative seconds move it back.
    utc_ += std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

WallTime ManualClock::DefaultStart() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1} + hours{12};
}

}  // namespace Engine
