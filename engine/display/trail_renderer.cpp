#include "engine/display/trail_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine {
namespace {
constexpr float kMinVertexDistance = 0.05f;  // world units between recorded points
}

void TrailRenderer::Record(glm::vec3 position, double now) {
    const auto firstAlive = std::find_if(points_.begin(), points_.end(),
                                         [&](const TrailPoint& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), firstAlive);
    if (!emitting) return;
    if (!points_.empty() && glm::distance(points_.back().position, position) < kMinVertexDistance) {
        points_.back().time = now;  // resting: the head stays, the tail shrinks towards it
        return;
    }
    points_.push_back({position, now});
}

}  // namespace Engine
