#pragma once
// Scales an overlay canvas with the screen against a 1080 x 1920 reference, as game engines'
// "scale with screen size" does: matched between width and height on a logarithmic scale, or
// expanded so the whole reference always fits.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

enum class ScreenMatchMode {
    MatchWidthOrHeight,  // the log-scale blend of matchWidthOrHeight
    Expand,              // the smaller of the two ratios: the canvas is never below the reference
};

// Screen pixels per canvas unit for that screen, reference and rule.
float ScreenScale(glm::vec2 screenPixels, glm::vec2 reference, ScreenMatchMode mode,
                  float matchWidthOrHeight);

class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height

    float ScaleFactor(glm::vec2 screenPixels) const;  // screen pixels per canvas unit
};

}  // namespace Engine
