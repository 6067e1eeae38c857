/*
 * Generates numbers from four 32-bit state words. InitState spreads one seed over them and every
 * draw goes through NextUInt, so the same seed and order of calls give the same sequence.
 */
#include "engine/random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {
namespace {

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::InitState(uint32_t seed) {
    // SplitMix32 advances seed, a local copy, so each word comes from a different step.
    for (auto& word : state_) word = SplitMix32(seed);
}

uint32_t Random::NextUInt() {
    const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so that both 0 and 1 can come out
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    // lerp hits both ends exactly and stays inside them; min + (max - min) * t can overshoot
    return std::lerp(min, max, Value());
}

int Random::Range(int min, int max) {
    // An empty range returns without a draw, leaving the state as it was.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw to 0 up to span - 1, so max is left out: for 2 to 5, a draw of 2^31 gives 1
    // and the result 3.
    const uint64_t scaled = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(scaled));
}

glm::vec3 Random::InsideUnitSphere() {
    // Points in the cube's corners are thrown away, so the number of draws varies from call to
    // call.
    for (;;) {
        const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace Engine
