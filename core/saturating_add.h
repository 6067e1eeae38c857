#pragma once
// Sums kept inside int: a stored counter or amount stops at the end of its range instead of
// wrapping, however far a hand-edited save has pushed it.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Varnel {

inline int SaturatingAdd(int a, int64_t b) {
    // b beyond the int range could still overflow a + b in int64; clamp it first.
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp<int64_t>(a + std::clamp(b, 2 * kMin, 2 * kMax), kMin, kMax));
}

inline int SaturatingIncrement(int& counter) {
    counter = SaturatingAdd(counter, 1);
    return counter;
}

}  // namespace Varnel
