#pragma once
// A lit solid of one of the basic shapes, placed by its object's transform. Box and sphere are one
// unit across; cylinder and capsule one unit across and two high (along Y), as game engines make
// them; the quad is one unit square in the XY plane, facing -Z.

#include <optional>
#include <string_view>

#include "engine/display/renderer.h"

namespace Engine {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Quad };

std::string_view MeshShapeName(MeshShape shape);
std::optional<MeshShape> ParseMeshShape(std::string_view name);  // exact names, as above

class MeshRenderer : public Renderer {
public:
    MeshShape shape = MeshShape::Box;
    bool castShadows = false;  // soldiers switch it on as they start
};

}  // namespace Engine
