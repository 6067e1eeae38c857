/*
 * Turns a screen size into one uniform canvas scale; the component only passes its settings to the
 * free function.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float ScreenScale(glm::vec2 screenPixels, glm::vec2 reference, ScreenMatchMode mode,
                  float matchWidthOrHeight) {
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // An empty screen gives 1, as log2 of zero is minus infinity.
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return 1.0f;
    if (mode == ScreenMatchMode::Expand) {
        return std::min(screenPixels.x / reference.x, screenPixels.y / reference.y);
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenPixels.x / reference.x);
    const float logHeight = std::log2(screenPixels.y / reference.y);
    // Twice the width and half the height at match 0.5: logs 1 and -1 blend to 0, giving 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ScaleFactor(glm::vec2 screenPixels) const {
    return ScreenScale(screenPixels, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

}  // namespace Engine
