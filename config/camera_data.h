#pragma once
// The camera frame of one stage template: where the camera starts and how far it pans.

#include <glm/vec3.hpp>

namespace Varnel {

struct CameraData {
    glm::vec3 originPos{0.0f};  // world position at the start of a stage
    float minX = 0.0f;          // panning bounds, world units
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

}  // namespace Varnel
