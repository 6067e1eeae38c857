#pragma once
// A ribbon behind a moving object. The front-end records the object's position each drawn frame;
// points older than `time` seconds are dropped. The head takes `color`, the tail `endColor`.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/display/renderer.h"

namespace Engine {

struct TrailPoint {
    glm::vec3 position{0.0f};
    double time = 0.0;  // game seconds when recorded
};

class TrailRenderer : public Renderer {
public:
    float time = 0.3f;         // seconds a point lives
    float startWidth = 0.15f;  // world units at the head
    float endWidth = 0.0f;     // world units at the tail
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;

    void Clear() { points_.clear(); }  // as after a jump: no ribbon back to the old place
    // Drops expired points, then adds the position when it moved far enough from the last one.
    void Record(glm::vec3 position, double now);
    std::span<const TrailPoint> Points() const { return points_; }  // oldest first

private:
    std::vector<TrailPoint> points_;
};

}  // namespace Engine
