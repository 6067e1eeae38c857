#include "engine/time.h"

#include <algorithm>

namespace Engine {

Time::Time(const Clock& clock)
    : clock_(clock), startReal_(clock.RealSeconds()), lastReal_(startReal_) {}

float Time::DeltaTime() const {
    return inFixedStep_ ? fixedDelta_ : delta_;
}

void Time::BeginFrame() {
    const double now = clock_.RealSeconds();
    unscaledDelta_ = static_cast<float>(std::max(0.0, now - lastReal_));
    lastReal_ = now;
    delta_ = std::min(unscaledDelta_, maximumDelta_) * timeScale_;
    if (fixedDelta_ > 0.0f) delta_ = std::min(delta_, kMaximumStepsPerFrame * fixedDelta_);
    gameTime_ += delta_;
    unscaledTime_ += unscaledDelta_;
    ++frameCount_;
}

bool Time::BeginFixedStep() {
    // steps of game time: a slower time scale makes fewer of them, a paused one none
    const double step = fixedDelta_;
    if (step <= 0.0 || fixedTime_ + step > gameTime_ + 1e-9) return false;
    fixedTime_ += step;
    inFixedStep_ = true;
    return true;
}

}  // namespace Engine
