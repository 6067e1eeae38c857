#pragma once
// An interface picture named by a sprite name, tinted, optionally filled in part.

#include <string>

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace Engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Behaviour {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;    // 0..1, of a filled image
    bool raycastTarget = true;  // takes the pointer
    bool preserveAspect = false;
};

}  // namespace Engine
