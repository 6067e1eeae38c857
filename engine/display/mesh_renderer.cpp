/*
 * Translates mesh shapes to names and back by searching one shared table.
 */
#include "engine/display/mesh_renderer.h"

#include <array>
#include <utility>

namespace Engine {
namespace {
// A new shape needs a row here and a larger array size; without the row its name reads "Box",
// which parses back as a different shape.
constexpr std::array<std::pair<MeshShape, std::string_view>, 5> kShapeNames{{
    {MeshShape::Box, "Box"},
    {MeshShape::Cylinder, "Cylinder"},
    {MeshShape::Sphere, "Sphere"},
    {MeshShape::Capsule, "Capsule"},
    {MeshShape::Quad, "Quad"},
}};
}  // namespace

std::string_view MeshShapeName(MeshShape shape) {
    for (const auto& [value, name] : kShapeNames) {
        if (value == shape) return name;
    }
    return "Box";
}

std::optional<MeshShape> ParseMeshShape(std::string_view name) {
    for (const auto& [value, shapeName] : kShapeNames) {
        if (shapeName == name) return value;
    }
    return std::nullopt;
}

}  // namespace Engine
