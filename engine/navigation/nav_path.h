#pragma once
// The corners of one planned path and the walker's place on it. Lengths, directions and the
// distance left after each corner are worked out once when the path is set; walking is then
// plain arithmetic, without queries of the mesh.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class NavPath {
public:
    static constexpr int kMaxCorners = 32;

    NavPath() { corners_.reserve(kMaxCorners); }

    void Clear();
    // The walker stands at start; it goes through the corners in order to the last one.
    // Corners on the previous point are skipped. Keeps at most kMaxCorners.
    void Set(glm::vec3 start, std::span<const glm::vec3> corners);
    bool IsEmpty() const { return next_ >= corners_.size(); }
    float Remaining() const;  // metres along the corners from the walker to the end; 0 if empty
    glm::vec3 End() const;    // the last corner; only when not empty
    // Moves position along the corners by up to distance, never closer to the end than keep;
    // returns the metres moved and leaves direction on the last piece walked.
    float Walk(glm::vec3& position, float distance, float keep, glm::vec3& direction);

private:
    struct Corner {
        glm::vec3 point;
        glm::vec3 direction;   // unit, from the previous point
        float length;          // metres from the previous point
        float remainingAfter;  // metres from this corner to the end
    };
    void Aim();  // copies the corner being walked to into the fields below

    std::vector<Corner> corners_;
    size_t next_ = 0;           // the corner being walked to
    float segmentLeft_ = 0.0f;  // metres to it
    // The corner being walked to, kept beside the walker so that a step between corners reads
    // nothing else.
    glm::vec3 target_{0.0f};
    glm::vec3 direction_{0.0f};
    float after_ = 0.0f;
};

}  // namespace Engine
