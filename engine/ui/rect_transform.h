#pragma once
// The rectangle of an interface element, relative to its parent's rectangle: anchors and pivot
// as fractions of the parent, an anchored position (z is the local depth) and a size delta.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"

namespace Engine {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec3 anchoredPosition3D{0.0f};  // from the anchors' reference point to the pivot
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 AnchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
    void SetAnchoredPosition(glm::vec2 position) {
        anchoredPosition3D = {position.x, position.y, anchoredPosition3D.z};
    }
    // The rectangle's size: the size delta plus the anchors' share of the parent's size.
    glm::vec2 RectSize() const;
    void SetRectSize(glm::vec2 size);  // keeps the anchors, changes the size delta
    // Lower-left corner of the rectangle in the parent's rectangle, pivot-relative units.
    glm::vec2 RectMin() const { return -pivot * RectSize(); }

    RectTransform* ParentRect() const;  // null at the top of an interface tree

    static constexpr glm::vec2 kRootSize{1080.0f, 1920.0f};  // a tree's top without a canvas
};

}  // namespace Engine
