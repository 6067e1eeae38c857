/*
 * Keeps the canvas in its scene's list while enabled, and sizes an overlay canvas to the screen;
 * world canvases keep their own rectangle.
 */
#include "engine/ui/canvas.h"

#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void Canvas::FitToScreen(glm::vec2 screenPixels) {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
    auto* rect = GetComponent<RectTransform>();
    ENGINE_CHECK(rect, "a Canvas needs a RectTransform on its object");
    const auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFactor(screenPixels) : 1.0f;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition3D = {0.0f, 0.0f, 0.0f};
    // Divides by the factor stored above, so that step must come first: 1920 by 1080 pixels at
    // scale 2 become 960 by 540 units.
    rect->sizeDelta = screenPixels / scaleFactor_;
}

void Canvas::OnEnable() {
    GetGameObject().GetScene().AddCanvas(*this);
}

void Canvas::OnDisable() {
    GetGameObject().GetScene().RemoveCanvas(*this);
}

}  // namespace Engine
