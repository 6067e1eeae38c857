#pragma once
// A Catmull-Rom curve through way points, measured along its length: each segment between two
// way points is sampled at `resolution` points, and a position is found by the fraction of the
// whole length, so a tween along it moves at an even speed. The curve passes through every way
// point; the ends repeat their point as the outer control point.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class CatmullRomPath {
public:
    // Way points that repeat the one before are dropped. Reuses its storage.
    void Build(std::span<const glm::vec3> wayPoints, int resolution = 10);

    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    glm::vec3 PointAt(float fraction) const;  // 0: the first way point, 1: the last
    // Fraction of the length at which the curve passes a kept way point.
    float FractionOfWayPoint(size_t index) const;
    size_t WayPointCount() const { return points_.size(); }

private:
    glm::vec3 Evaluate(size_t segment, float u) const;

    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;  // along the curve at each sample, from 0
    int resolution_ = 10;
};

}  // namespace Engine
