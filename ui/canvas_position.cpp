/*
 * Converts between an element's anchored position and its pivot's place in the canvas root, in
 * both directions.
 */
#include "ui/canvas_position.h"

#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"

namespace Varnel {

glm::vec2 RootPosition(const Engine::RectTransform& rect) {
    return Engine::PlaceInRoot(rect).origin;
}

glm::vec2 AnchoredForRootPosition(const Engine::RectTransform& rect, glm::vec2 rootPoint) {
    const Engine::RectTransform* parent = rect.ParentRect();
    const glm::vec2 scale = parent ? Engine::PlaceInRoot(*parent).scale : glm::vec2(1.0f);
    const glm::vec2 safe{scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
    // The root-space gap is divided by the parent's accumulated scale: at scale 2, a pivot 10
    // units short moves 5 anchored units. A zero scale counts as 1 to avoid dividing by zero.
    return rect.AnchoredPosition() + (rootPoint - RootPosition(rect)) / safe;
}

void SetRootPosition(Engine::RectTransform& rect, glm::vec2 rootPoint) {
    rect.SetAnchoredPosition(AnchoredForRootPosition(rect, rootPoint));
}

}  // namespace Varnel
