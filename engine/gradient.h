#pragma once
// A colour ramp over 0..1: colour keys at times, evaluated by blending the two keys around a
// time linearly in every channel, alpha included. Outside the keys the end colours hold.

#include <span>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

struct GradientKey {
    float time = 0.0f;  // 0..1
    glm::vec4 color{1.0f};
};

class Gradient {
public:
    Gradient() = default;  // no keys: white everywhere
    explicit Gradient(std::span<const GradientKey> keys) { SetKeys(keys); }

    // Times are clamped into 0..1 and the keys sorted by time; keys of one time keep their
    // order, so the later one wins just past that time.
    void SetKeys(std::span<const GradientKey> keys);
    const std::vector<GradientKey>& Keys() const { return keys_; }

    // The first key's colour at or before its time (NaN too), the last key's at or after its.
    glm::vec4 Evaluate(float time) const;

private:
    std::vector<GradientKey> keys_;
};

}  // namespace Engine
