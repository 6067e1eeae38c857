#pragma once
// One frame, in one fixed order:
//   clocks -> Start of new behaviours -> fixed steps (FixedUpdate) -> Update -> tweens ->
//   animators and their key-frame events -> routines -> LateUpdate -> end of frame
//   (OnEndOfFrame, end-of-frame routines) -> destroys.
// The front-end draws between LateUpdate and the end of the frame's destroys; input for the
// frame is written before RunFrame; its edges are cleared as the frame ends.

#include "engine/fwd.h"

namespace Engine {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(scene) {}

    void RunFrame();
    void SetPaused(bool paused);  // OnApplicationPause on a change only
    bool IsPaused() const { return paused_; }
    void Quit();  // OnApplicationQuit, once
    bool HasQuit() const { return quit_; }

private:
    Scene& scene_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace Engine
