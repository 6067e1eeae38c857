#pragma once
// The walkable ground of a stage: boxes and polygons on the ground plane with blocked areas cut
// out, local to this object (which must not be rotated or scaled). While enabled it is the
// ground the scene's agents walk on. Its mesh is built once per template: every instance of a
// stage shares the mesh of the first, so an instance must keep its template's shape.

#include "engine/component.h"
#include "engine/navigation/nav_mesh.h"

namespace Engine {

class WalkableGround : public Behaviour {
public:
    GroundShape shape;

    WalkableGround() = default;
    WalkableGround(const WalkableGround& other);  // a copy shares the original's mesh

    int MeshKey() const;  // the instance id of the template ground this was copied from

    void OnEnable() override;
    void OnDisable() override;

private:
    int templateId_ = 0;
};

}  // namespace Engine
