/*
 * Converts a world point to canvas coordinates by way of the camera's viewport.
 */
#include "core/game_extension.h"

namespace Varnel {

glm::vec2 GameExtension::WorldToCanvasPosition(const Engine::RectTransform& canvas,
                                               const Engine::Camera& camera, glm::vec3 position) {
    const glm::vec3 viewport = camera.WorldToViewportPoint(position);
    const glm::vec2 size = canvas.RectSize();
    // For a 1000 by 600 canvas with pivot (0.5, 0.5), viewport (0.75, 0.5) gives (750, 300) -
    // (500, 300) = (250, 0).
    return glm::vec2(viewport.x, viewport.y) * size - size * canvas.pivot;
}

}  // namespace Varnel
