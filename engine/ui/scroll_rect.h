#pragma once
// A scroll view: the content rectangle moves inside the viewport (its own rectangle unless one
// is set), by wheel and drag from the pointer or by setting a normalised position. The content
// never leaves the viewport's edges: when it is smaller there is nothing to scroll.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60.0f;  // canvas units per wheel notch

    // 0 at the bottom/left, 1 at the top/right; with nothing to scroll, 1 (vertical), 0
    // (horizontal).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void Scroll(float notches);        // wheel: positive moves the content down, showing above
    void Drag(glm::vec2 canvasDelta);  // the content follows the pointer, in root units

private:
    const RectTransform* View() const;
    glm::vec2 Hidden() const;  // how far the content overhangs the viewport, per axis
    glm::vec2 Offset() const;  // content min minus viewport min, in root units
    void MoveBy(glm::vec2 rootDelta);
};

}  // namespace Engine
