#pragma once
// The one seedable generator that all randomness of the game goes through (xoshiro128**), so a
// seeded headless run repeats to the byte on every machine.

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine {

class Random {
public:
    explicit Random(uint32_t seed = 1) { InitState(seed); }

    static Random& Shared();  // the game's shared generator

    void InitState(uint32_t seed);
    uint32_t NextUInt();

    float Value();                      // in [0, 1], both ends included
    float Range(float min, float max);  // in [min, max], both ends included
    int Range(int min, int max);        // in [min, max): max excluded; min when max <= min
    glm::vec3 InsideUnitSphere();       // uniform in the ball of radius 1

private:
    std::array<uint32_t, 4> state_{};
};

}  // namespace Engine
