/*
 * Links behaviours to their object and scene: enabling goes through the scene, and routines run in
 * the scene's runner with the behaviour as owner. Apart from SetEnabled and IsActiveAndEnabled,
 * these methods need an attached component.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!IsAttached()) return;
    Scene& scene = GetScene();
    // Before Awake or on an inactive object, only the flag changes.
    if (!GetGameObject().ActiveInHierarchy() || !awoken_) return;
    if (enabled) {
        scene.Enable(*this);
    } else {
        scene.Disable(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enableDelivered_;
}

Scene& Behaviour::GetScene() const {
    return GetGameObject().GetScene();
}
Time& Behaviour::GetTime() const {
    return GetScene().GetTime();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // The object's activity is what counts here; a disabled behaviour on an active object may
    // still start routines.
    if (!GetGameObject().ActiveInHierarchy()) {
        Debug::LogError("a routine cannot start on '" + GetGameObject().Name() +
                        "': the object is switched off");
        return {};
    }
    return GetScene().Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle routine) {
    GetScene().Routines().Stop(routine);
}
void Behaviour::StopAllRoutines() {
    GetScene().Routines().StopAll(this);
}

}  // namespace Engine
