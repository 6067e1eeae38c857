#pragma once
// The loudest sample of a buffer, as the audio tests check headroom and levels.

#include <algorithm>
#include <cmath>
#include <span>

namespace Testing {

inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

}  // namespace Testing
