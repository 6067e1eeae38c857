#pragma once
// Keeps the window's frames at the game's target rate: sleeps away what is left of each frame's
// share on the real clock. Vsync may already have waited; the pacer then sleeps little or not.

#include "engine/clock.h"

namespace Frontend {

class FramePacer {
public:
    explicit FramePacer(const Engine::Clock& clock) : clock_(clock) {}

    // targetFps <= 0 means the platform's own rate; `fallbackFps` caps it then.
    void Wait(int targetFps, int fallbackFps = 60);

    static double FrameSeconds(int targetFps, int fallbackFps);

private:
    const Engine::Clock& clock_;
    double nextFrame_ = -1.0;
};

}  // namespace Frontend
