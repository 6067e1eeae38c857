/*
 * Registers a ground with its scene's navigation while it is enabled and hands one mesh key down
 * through copies.
 */
#include "engine/navigation/walkable_ground.h"

#include "engine/navigation/navigation_system.h"
#include "engine/scene.h"

namespace Engine {

// Taking MeshKey() instead of templateId_ gives a copy of a copy the first ground's key.
WalkableGround::WalkableGround(const WalkableGround& other)
    : Behaviour(other), shape(other.shape), templateId_(other.MeshKey()) {}

int WalkableGround::MeshKey() const {
    return templateId_ != 0 ? templateId_ : GetInstanceID();
}

void WalkableGround::OnEnable() {
    GetScene().Navigation().AddGround(*this);
}

void WalkableGround::OnDisable() {
    GetScene().Navigation().RemoveGround(*this);
}

}  // namespace Engine
