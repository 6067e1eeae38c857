/*
 * Stores colour keys in time order and blends linearly between the two around a given time.
 */
#include "engine/gradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace Engine {

void Gradient::SetKeys(std::span<const GradientKey> keys) {
    keys_.assign(keys.begin(), keys.end());
    for (GradientKey& key : keys_) key.time = std::clamp(key.time, 0.0f, 1.0f);
    // Stable, so keys sharing a time keep their given order and form a hard colour step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

glm::vec4 Gradient::Evaluate(float time) const {
    if (keys_.empty()) return glm::vec4(1.0f);
    // The negated test also sends NaN to the first colour.
    if (!(time > keys_.front().time)) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    // The first key past `time`; the one before it lies at or before `time`.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time,
                         [](float t, const GradientKey& key) { return t < key.time; });
    const GradientKey& before = *(next - 1);
    // Above zero, since before.time <= time < next->time. Keys at 0.2 and 0.6 give a blend of 0.25
    // at time 0.3.
    const float span = next->time - before.time;
    return glm::mix(before.color, next->color, (time - before.time) / span);
}

}  // namespace Engine
