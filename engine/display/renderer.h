#pragma once
// Display data: state that the front-end draws. Renderers hold no behaviour of their own; the
// headless runner keeps the same state and draws nothing.

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace Engine {

class Renderer : public Component {
public:
    bool enabled = true;
    glm::vec4 color{1.0f};  // red, green, blue, alpha, each 0..1

    bool IsVisible() const;  // enabled and its object active in the hierarchy
};

}  // namespace Engine
