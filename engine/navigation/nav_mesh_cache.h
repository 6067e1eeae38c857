#pragma once
// The walkable meshes of a scene, one per ground template: every instance of a stage shares the
// mesh built for the first one. A shape that gives no mesh is remembered too, and logged once.

#include <map>
#include <memory>
#include <string_view>

#include "engine/navigation/nav_mesh.h"

namespace Engine {

class NavMeshCache {
public:
    // The mesh kept under key, built from shape the first time; null when it cannot be built.
    // `label` names the ground in the log.
    const NavMesh* Get(int key, std::string_view label, const GroundShape& shape);
    int BuildCount() const { return builds_; }  // meshes built so far, failures included

private:
    std::map<int, std::unique_ptr<NavMesh>> meshes_;
    int builds_ = 0;
};

}  // namespace Engine
