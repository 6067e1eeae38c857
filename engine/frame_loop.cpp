/*
 * Drives a scene through its frames and passes pause and quit on to it. BeginFrame must advance
 * the clocks before RunPhases, which takes its fixed steps and delta time from them.
 */
#include "engine/frame_loop.h"

#include "engine/animation/animator_system.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"

namespace Engine {

void FrameLoop::BeginFrame() {
    scene_.GetTime().BeginFrame();
}

void FrameLoop::RunPhases() {
    Time& time = scene_.GetTime();
    MainThreadDispatcher::Main().Drain();
    scene_.RunStarts();
    while (time.BeginFixedStep()) {
        scene_.RunFrameCall(kCallFixedUpdate);
        time.EndFixedStep();
    }
    // Catches behaviours added during the fixed steps, so they start before their first Update.
    scene_.RunStarts();
    scene_.RunFrameCall(kCallUpdate);
    scene_.Tweens().Step();
    scene_.Navigation().Step(time.DeltaTime());
    scene_.Animators().Step();
    scene_.Routines().ResumeFrame();
    scene_.RunFrameCall(kCallLateUpdate);
    scene_.RunFrameCall(kCallEndOfFrame);
    scene_.Routines().ResumeEndOfFrame();
    scene_.ApplyDestroys();
    scene_.GetInput().BeginFrame();
}

void FrameLoop::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_.DeliverPause(paused);
}

void FrameLoop::Quit() {
    if (quit_) return;
    // Set before delivery, so a handler that calls Quit again returns at once.
    quit_ = true;
    scene_.DeliverQuit();
    scene_.ApplyDestroys();
}

}  // namespace Engine
