/*
 * Turns way points into a table of running lengths and looks positions up in it. Build() must come
 * first: it samples each segment with Evaluate() and sums the straight distances between samples;
 * PointAt() searches that table for a distance and turns the sample found back into a segment and
 * a curve parameter.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine {

void CatmullRomPath::Build(std::span<const glm::vec3> wayPoints, int resolution) {
    resolution_ = std::max(1, resolution);
    points_.clear();
    for (const glm::vec3& point : wayPoints) {
        if (points_.empty() || glm::distance(points_.back(), point) > 1e-5f) {
            points_.push_back(point);
        }
    }
    lengths_.clear();
    // One entry for the start plus `resolution_` per segment: 3 points at 10 give 21 entries.
    lengths_.push_back(0.0f);
    if (points_.size() < 2) return;
    glm::vec3 previous = points_.front();
    for (size_t segment = 0; segment + 1 < points_.size(); ++segment) {
        for (int step = 1; step <= resolution_; ++step) {
            const glm::vec3 point =
                Evaluate(segment, static_cast<float>(step) / static_cast<float>(resolution_));
            lengths_.push_back(lengths_.back() + glm::distance(previous, point));
            previous = point;
        }
    }
}

// Runs from p1 at u = 0 to p2 at u = 1; needs two points and a segment below the last.
glm::vec3 CatmullRomPath::Evaluate(size_t segment, float u) const {
    const size_t last = points_.size() - 1;
    const glm::vec3& p0 = points_[segment == 0 ? 0 : segment - 1];
    const glm::vec3& p1 = points_[segment];
    const glm::vec3& p2 = points_[segment + 1];
    const glm::vec3& p3 = points_[std::min(segment + 2, last)];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1 || Length() <= 0.0f) return points_.back();
    if (fraction <= 0.0f) return points_.front();
    if (fraction >= 1.0f) return points_.back();
    const float wanted = fraction * Length();
    // The first entry is 0 and `wanted` is above it, so there is an entry before the one found.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    const size_t sample = static_cast<size_t>(above - lengths_.begin()) - 1;  // at or below
    const float span = lengths_[sample + 1] - lengths_[sample];
    const float within = span > 0.0f ? (wanted - lengths_[sample]) / span : 0.0f;
    // At resolution 10, sample 23 with `within` 0.5 is segment 2 at u = 0.35.
    const size_t segment = sample / static_cast<size_t>(resolution_);
    const float u = (static_cast<float>(sample % static_cast<size_t>(resolution_)) + within) /
                    static_cast<float>(resolution_);
    return Evaluate(segment, u);
}

float CatmullRomPath::FractionOfWayPoint(size_t index) const {
    if (points_.size() < 2 || Length() <= 0.0f) return 1.0f;
    // An index past the end counts as the last way point, which gives 1.
    const size_t sample = std::min(index, points_.size() - 1) * static_cast<size_t>(resolution_);
    return lengths_[sample] / Length();
}

}  // namespace Engine
