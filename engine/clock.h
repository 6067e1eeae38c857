#pragma once
// Clocks: the one source of real and wall time. The window uses SystemClock; tests and the
// headless runner use ManualClock, so that an hour away or a change of day is one call.

#include <chrono>

namespace Engine {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual double RealSeconds() const = 0;              // monotonic, seconds from any origin
    virtual WallTime UtcNow() const = 0;                 // wall clock, UTC
    virtual std::chrono::seconds UtcOffset() const = 0;  // local time minus UTC, now
    WallTime LocalNow() const { return UtcNow() + UtcOffset(); }  // wall clock, local
};

class SystemClock final : public Clock {
public:
    double RealSeconds() const override;
    WallTime UtcNow() const override;
    std::chrono::seconds UtcOffset() const override;
};

class ManualClock final : public Clock {
public:
    // Starts at real time 0 and at the given wall time (default 2026-01-01 12:00 UTC), offset 0.
    explicit ManualClock(WallTime utcStart = DefaultStart()) : utc_(utcStart) {}

    void Advance(double seconds);  // real and wall time move together
    // Wall time only, as while the game was closed; false, and no move, past what a WallTime
    // holds (about the years 1678 to 2262, less a day for local time).
    bool JumpWall(double seconds);
    void SetUtc(WallTime utc) { utc_ = utc; }
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }

    double RealSeconds() const override { return real_; }
    WallTime UtcNow() const override { return utc_; }
    std::chrono::seconds UtcOffset() const override { return offset_; }

    static WallTime DefaultStart();

private:
    double real_ = 0.0;
    WallTime utc_;
    std::chrono::seconds offset_{0};
};

}  // namespace Engine
