#pragma once
// A directional light: it shines along its object's forward direction with its colour times its
// intensity. The day and night cycle changes the colours; the front-end sums every active light.

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace Engine {

class Light : public Component {
public:
    bool enabled = true;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;

    bool IsShining() const;  // enabled and its object active in the hierarchy
};

}  // namespace Engine
