/*
 * Turns objects by a fixed real-time step in a routine, or by the frame's game time in Update.
 */
#include "core/auto_rotate.h"

#include "engine/scene.h"
#include "engine/transform.h"

namespace {
constexpr float kStepSeconds = 0.02f;  // real time
}

void AutoRotate::OnEnable() {
    // Stopping first keeps a repeated enable from leaving two loops running, which would double
    // the speed.
    StopRoutine(m_RotateCorou);
    m_RotateCorou = StartRoutine(Rotate());
}

void AutoRotate::OnDisable() {
    StopRoutine(m_RotateCorou);
    m_RotateCorou = {};
}

Engine::Routine AutoRotate::Rotate() {
    // the object always turns about its own -z, whatever axis was set
    Direction = {0.0f, 0.0f, -1.0f};
    for (;;) {
        // Speed is read anew at each step, so a change applies at once; 100 degrees per second
        // gives 2 degrees here.
        GetTransform().Rotate(Direction, Speed * kStepSeconds, Engine::Space::Local);
        co_await Engine::WaitForSecondsRealtime{kStepSeconds};
    }
}

namespace Varnel {

void AutoRotate::Update() {
    const Engine::Space space =
        rotateSpace == spaceEnum::World ? Engine::Space::World : Engine::Space::Local;
    GetTransform().Rotate(rotateVector * GetTime().DeltaTime(), space);
}

}  // namespace Varnel
