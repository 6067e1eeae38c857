/*
 * Sleeps until a running deadline that advances by one frame's share per call, so small timing
 * errors do not add up.
 */
#include "app/frontend/frame_pacer.h"

#include <chrono>
#include <thread>

namespace Frontend {

double FramePacer::FrameSeconds(int targetFps, int fallbackFps) {
    const int fps = targetFps > 0 ? targetFps : fallbackFps;
    return fps > 0 ? 1.0 / fps : 0.0;
}

void FramePacer::Wait(int targetFps, int fallbackFps) {
    const double step = FrameSeconds(targetFps, fallbackFps);
    const double now = clock_.RealSeconds();
    // At 60 fps, being over 67 ms late restarts the schedule, which avoids a burst of unpaced
    // frames.
    if (nextFrame_ < 0.0 || now - nextFrame_ > step * 4) nextFrame_ = now;  // after a stall
    nextFrame_ += step;
    const double wait = nextFrame_ - now;
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace Frontend
