#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera.h"
#include "engine/ui/rect_transform.h"

namespace Varnel {

class GameExtension {
public:
    // The anchored position on canvas that lies over the world point as camera sees it: the
    // viewport point scaled to the canvas size, measured from the canvas pivot.
    static glm::vec2 WorldToCanvasPosition(const Engine::RectTransform& canvas,
                                           const Engine::Camera& camera, glm::vec3 position);
};

}  // namespace Varnel
