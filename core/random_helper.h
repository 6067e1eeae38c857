#pragma once

#include <glm/vec3.hpp>

#include "engine/box_collider.h"

namespace Varnel {

class RandomHelper {
public:
    // A uniformly random world point inside the box (faces included), drawn x, y, z from the
    // shared generator and placed by the full transform of the box's object.
    static glm::vec3 GetRandomPointInsideCollider(const Engine::BoxCollider& boxCollider);
};

}  // namespace Varnel
