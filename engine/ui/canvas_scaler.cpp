/*
 * Blends the screen's width and height ratios to the reference into one canvas scale.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactor(glm::vec2 screenPixels) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    // Blending logs keeps opposite ratios balanced: 2 and 0.5 at match 0.5 give 1, not 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Engine
