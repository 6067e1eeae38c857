#pragma once
// The top of an interface tree. An overlay canvas covers the screen and is drawn over the world;
// a world canvas is a rectangle placed in the world by its object's transform (hit-point bars,
// floating numbers) and is seen through the camera.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // overlay canvases draw in this order, higher on top

    // Overlay only: sizes the canvas rectangle to the screen in canvas units, through the
    // object's CanvasScaler when it has one (scale 1 otherwise). Needs a RectTransform.
    void FitToScreen(glm::vec2 screenPixels);
    float ScaleFactor() const { return scaleFactor_; }  // screen pixels per canvas unit

    void OnEnable() override;   // into the scene's canvases: the interface passes find it there
    void OnDisable() override;  // out of them

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace Engine
