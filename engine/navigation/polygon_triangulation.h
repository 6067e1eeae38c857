#pragma once
// Triangles of a simple polygon on the ground plane, by ear clipping: the same triangles for the
// same points on every run.

#include <array>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// Indices into points, three per triangle, all wound as a polygon of positive area; either
// winding is accepted. Empty when the polygon has fewer than three corners, no area, or crosses
// itself so that no ear can be cut.
std::vector<std::array<int, 3>> TriangulatePolygon(std::span<const glm::vec2> points);

// Signed: positive when the corners turn from +x towards +y of the points (x towards z).
double PolygonArea(std::span<const glm::vec2> points);

}  // namespace Engine
