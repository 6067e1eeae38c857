/*
 * Derives a rectangle's size from its anchors and the chain of rectangles above it.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"

namespace Engine {

// Looks at the direct parent object only, so an object without a rectangle in between ends the
// tree.
RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::RectSize() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->RectSize() : kRootSize;
    return sizeDelta + (anchorMax - anchorMin) * parentSize;
}

void RectTransform::SetRectSize(glm::vec2 size) {
    // Adding the difference preserves the anchors' share: stretched over a parent of 200 with
    // delta -20, a new size of 150 makes the delta -50.
    sizeDelta += size - RectSize();
}

}  // namespace Engine
