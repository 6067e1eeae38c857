#pragma once
// Scales an overlay canvas with the screen: a 1080 x 1920 reference matched between width and
// height on a logarithmic scale, as game engines' "scale with screen size" does.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height

    float ScaleFactor(glm::vec2 screenPixels) const;  // screen pixels per canvas unit
};

}  // namespace Engine
