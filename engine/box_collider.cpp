/*
 * Tests a ray against a box by moving the ray into the box's local frame, where the faces line up
 * with the axes, and narrowing the stretch of ray that lies between each pair of faces.
 */
#include "engine/box_collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/game_object.h"

namespace Engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // w = 0 leaves out translation. Do not normalize: with a z scale of 2, a world ray from z = -3
    // along +z starts at local -1.5 with direction 0.5, and meets the face at -0.5 at t = 2, the
    // world distance.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    // slab test in the local frame; t is in world units because direction keeps its length
    float tNear = -INFINITY, tFar = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            // A ray parallel to these faces hits only if it starts between them or on one.
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return std::nullopt;
    }
    if (tFar < 0.0f) return std::nullopt;
    // A ray that starts inside the box hits at distance 0.
    const float t = std::max(tNear, 0.0f);
    if (t > maxDistance) return std::nullopt;
    return t;
}

}  // namespace Engine
