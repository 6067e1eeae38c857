#pragma once
// The hit-point colour ramp and the day and night colours of the two stage lights.

#include <glm/vec4.hpp>

#include "config/base_config.h"
#include "engine/gradient.h"

namespace Varnel {

class ColorConfig : public BaseConfig {
public:
    Engine::Gradient hpColor;  // by remaining share: 0 empty .. 1 full
    glm::vec4 defaultMainLightColor{1.0f};
    glm::vec4 nightMainLightColor{1.0f};
    glm::vec4 defaultFillingLightColor{1.0f};
    glm::vec4 nightFillingLightColor{1.0f};

    // hpColor at ratio; the end colours hold outside 0..1.
    glm::vec4 GetHPColor(float ratio) const { return hpColor.Evaluate(ratio); }
};

}  // namespace Varnel
