#pragma once
// The scene's time: frame delta (scaled and not), time scale, game time, real time since start,
// frame count, target frame rate and the fixed step, all read from an injected clock.

#include <cstdint>

#include "engine/clock.h"

namespace Engine {

class Time {
public:
    explicit Time(const Clock& clock);

    float DeltaTime() const;  // seconds, scaled; the fixed step while fixed updates run
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }  // NaN: 0
    double GameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }     // scaled seconds
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return clock_.RealSeconds() - startReal_; }
    int64_t FrameCount() const { return frameCount_; }

    int TargetFrameRate() const { return targetFrameRate_; }  // -1: as fast as the platform runs
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    float FixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds; }
    double FixedTime() const { return fixedTime_; }
    float MaximumDeltaTime() const { return maximumDelta_; }  // longest frame the game sees
    // A frame moves game time by at most this many fixed steps, however high the time scale:
    // the game then runs slower than the scale asks instead of hanging in one frame.
    static constexpr int kMaximumStepsPerFrame = 500;

    WallTime UtcNow() const { return clock_.UtcNow(); }
    WallTime LocalNow() const { return clock_.LocalNow(); }
    const Clock& GetClock() const { return clock_; }

    // Frame loop only.
    void BeginFrame();
    bool BeginFixedStep();  // true while the fixed time is behind the game time
    void EndFixedStep() { inFixedStep_ = false; }

private:
    const Clock& clock_;
    double startReal_;
    double lastReal_;
    float unscaledDelta_ = 0.0f;
    float delta_ = 0.0f;
    float timeScale_ = 1.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    float fixedDelta_ = 0.02f;
    double fixedTime_ = 0.0;
    float maximumDelta_ = 1.0f / 3.0f;
    bool inFixedStep_ = false;
};

}  // namespace Engine
