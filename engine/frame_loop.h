#pragma once
// One frame, in one fixed order:
//   clocks -> the caller's input routing -> main-thread callbacks -> Start of new behaviours ->
//   fixed steps (FixedUpdate) -> Update -> tweens -> navigation (path requests, then agents walk)
//   -> animation and its key-frame events -> routines -> LateUpdate -> end of frame (OnEndOfFrame,
//   end-of-frame routines) -> destroys.
// The front-end draws between LateUpdate and the end of the frame's destroys; input for the
// frame is written before RunFrame; its edges are cleared as the frame ends. Input is routed
// after the clocks, so what a tap starts counts from the frame's own time.

#include "engine/fwd.h"

namespace Engine {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(scene) {}

    void RunFrame() {
        RunFrame([] {});
    }
    // routeInput() runs right after the clocks advance, before anything else of the frame
    template <typename RouteInput>
    void RunFrame(RouteInput&& routeInput) {
        BeginFrame();
        routeInput();
        RunPhases();
    }
    void SetPaused(bool paused);  // OnApplicationPause on a change only
    bool IsPaused() const { return paused_; }
    void Quit();  // OnApplicationQuit, once
    bool HasQuit() const { return quit_; }

private:
    void BeginFrame();
    void RunPhases();

    Scene& scene_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace Engine
