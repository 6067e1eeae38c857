/*
 * Turns corners into measured pieces and moves a position along them. Set measures the pieces, Aim
 * copies the current one beside the walker, and Walk calls Aim again at each corner it passes, so
 * next_, segmentLeft_ and the copied fields must change together.
 */
#include "engine/navigation/nav_path.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine {

void NavPath::Clear() {
    corners_.clear();
    next_ = 0;
    segmentLeft_ = 0.0f;
}

void NavPath::Set(glm::vec3 start, std::span<const glm::vec3> corners) {
    Clear();
    glm::vec3 previous = start;
    for (glm::vec3 point : corners) {
        if (corners_.size() == static_cast<size_t>(kMaxCorners)) break;
        const glm::vec3 step = point - previous;
        const float length = glm::length(step);
        // Also avoids dividing by zero below.
        if (length <= 0.0f) continue;
        corners_.push_back({point, step / length, length, 0.0f});
        previous = point;
    }
    // Summed from the end backwards: pieces of 3, 4 and 5 m get 9, 5 and 0.
    float after = 0.0f;
    for (auto it = corners_.rbegin(); it != corners_.rend(); ++it) {
        it->remainingAfter = after;
        after += it->length;
    }
    if (!corners_.empty()) segmentLeft_ = corners_.front().length;
    Aim();
}

void NavPath::Aim() {
    if (IsEmpty()) return;
    const Corner& corner = corners_[next_];
    target_ = corner.point;
    direction_ = corner.direction;
    after_ = corner.remainingAfter;
}

float NavPath::Remaining() const {
    return IsEmpty() ? 0.0f : segmentLeft_ + after_;
}

glm::vec3 NavPath::End() const {
    return corners_.back().point;
}

float NavPath::Walk(glm::vec3& position, float distance, float keep, glm::vec3& direction) {
    if (IsEmpty()) return 0.0f;
    float left = std::min(distance, Remaining() - keep);
    if (left <= 0.0f) return 0.0f;
    const float walked = left;
    // The last corner is not stepped past, so a finished path is not empty and End stays valid.
    // With pieces of 3 and 4 m, walking 5 passes one corner and leaves segmentLeft_ at 2.
    while (left >= segmentLeft_ && next_ + 1 < corners_.size()) {
        left -= segmentLeft_;
        position = target_;
        ++next_;
        segmentLeft_ = corners_[next_].length;
        Aim();
    }
    direction = direction_;
    if (left >= segmentLeft_) {
        position = target_;
        segmentLeft_ = 0.0f;
    } else {
        position += direction_ * left;
        segmentLeft_ -= left;
    }
    return walked;
}

}  // namespace Engine
