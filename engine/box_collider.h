#pragma once
// A box in its object's local frame that the pointer can hit.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/camera.h"
#include "engine/component.h"

namespace Engine {

class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool enabled = true;

    // World distance along the ray to the box, when the ray meets it.
    std::optional<float> Raycast(const Ray& ray, float maxDistance = 1e9f) const;
};

}  // namespace Engine
