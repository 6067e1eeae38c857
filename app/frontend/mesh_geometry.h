#pragma once
// Triangle lists of the basic shapes with normals, centred on the origin, sized as the mesh
// renderer's contract says.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/display/mesh_renderer.h"

namespace Frontend {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

std::vector<MeshVertex> BuildShape(Engine::MeshShape shape);
// A cone one unit across and one high, centred: the base at y = -0.5, the tip at 0.5.
std::vector<MeshVertex> BuildCone();

}  // namespace Frontend
