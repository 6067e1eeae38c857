#pragma once
// Where interface rectangles end up. Every element is placed in its root rectangle's local
// space (units of the root, origin at the root's pivot), through the anchors, pivots, anchored
// positions and the objects' local scales of the chain; an element turned about its y axis is
// squashed across by |cos| of the angle (x likewise down). An overlay root maps that space to the
// screen by its canvas's scale factor; a world root through its object's transform.

#include <glm/vec2.hpp>

#include "engine/fwd.h"

namespace Engine {

class Canvas;
class RectTransform;

struct Rect2 {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// root-local = origin + scale * (a point relative to the element's pivot)
struct RectPlacement {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 Apply(glm::vec2 local) const { return origin + scale * local; }
};

const RectTransform& RootRect(const RectTransform& rect);  // the top of its rectangle chain
Canvas* RootCanvas(const RectTransform& rect);             // the canvas on the root, if any
bool IsOverlay(const RectTransform& rect);  // a root without a canvas counts as overlay

RectPlacement PlaceInRoot(const RectTransform& rect);
Rect2 RectInRoot(const RectTransform& rect);  // the element's rectangle in root-local space

// Overlay trees only: screen pixels from the lower left, and back.
Rect2 ScreenRect(const RectTransform& rect);
glm::vec2 RootToScreen(const RectTransform& root, glm::vec2 rootLocal);
glm::vec2 ScreenToRoot(const RectTransform& root, glm::vec2 screen);
float ScreenPixelsPerUnit(const RectTransform& rect);  // along x, scales included

}  // namespace Engine
