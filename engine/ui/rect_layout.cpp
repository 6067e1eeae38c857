/*
 * Resolves chains of nested rectangles into root-local space and converts between that space and
 * screen pixels. Placement recurses up to the root and composes offsets and scales on the way back
 * down; the rectangle, screen and pixel density queries all build on it. Nothing is cached, so
 * each call reflects the current anchors, sizes and transforms, at a cost that grows with the
 * depth of the chain.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

const RectTransform& RootRect(const RectTransform& rect) {
    const RectTransform* at = &rect;
    while (const RectTransform* parent = at->ParentRect()) at = parent;
    return *at;
}

Canvas* RootCanvas(const RectTransform& rect) {
    return RootRect(rect).GetComponent<Canvas>();
}

bool IsOverlay(const RectTransform& rect) {
    const Canvas* canvas = RootCanvas(rect);
    return !canvas || canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
}

namespace {

// An element turned about its y (or x) axis shows edge-on: its width (height) shrinks by the
// cosine of the angle, as seen straight on. A turn about z keeps both.
glm::vec2 TurnSquash(glm::quat rotation) {
    // The turned unit axes are projected onto the xy plane and measured: 60 degrees about y leaves
    // x with length 0.5 and y with 1.
    const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 y = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    return {glm::length(glm::vec2(x.x, x.y)), glm::length(glm::vec2(y.x, y.y))};
}

}  // namespace

RectPlacement PlaceInRoot(const RectTransform& rect) {
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return {};  // the root's own scale belongs to its object's transform
    const RectPlacement above = PlaceInRoot(*parent);
    const glm::vec2 parentSize = parent->RectSize();
    const glm::vec2 parentMin = parent->RectMin();
    // The point between the anchors at the pivot's fraction, measured from the parent's pivot. In
    // a parent 200 wide with a centred pivot, anchors 0.25 to 0.75 and a pivot of 0 give -100 + 50
    // = -50.
    const glm::vec2 reference =
        parentMin + glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot) * parentSize;
    const Transform& transform = rect.GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    // The position passes through the scales above only; the element's own scale and turn act
    // about its pivot, so they affect its extent and its descendants.
    return {above.Apply(reference + rect.AnchoredPosition()),
            above.scale * glm::vec2(scale.x, scale.y) * TurnSquash(transform.LocalRotation())};
}

Rect2 RectInRoot(const RectTransform& rect) {
    const RectPlacement place = PlaceInRoot(rect);
    const glm::vec2 a = place.Apply(rect.RectMin());
    const glm::vec2 b = place.Apply(rect.RectMin() + rect.RectSize());
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RootToScreen(const RectTransform& root, glm::vec2 rootLocal) {
    const Canvas* canvas = root.GetComponent<Canvas>();
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    // Root-local space starts at the pivot, the screen at the lower left. For a 1080 x 1920 root
    // with a centred pivot and factor 0.5, (0, 0) lands on (270, 480).
    return (rootLocal - root.RectMin()) * factor;
}

glm::vec2 ScreenToRoot(const RectTransform& root, glm::vec2 screen) {
    const Canvas* canvas = root.GetComponent<Canvas>();
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    // Undoes RootToScreen in reverse order, scaling first: (270, 480) at factor 0.5 returns to (0,
    // 0).
    return screen / factor + root.RectMin();
}

Rect2 ScreenRect(const RectTransform& rect) {
    const RectTransform& root = RootRect(rect);
    const Rect2 local = RectInRoot(rect);
    return {RootToScreen(root, local.min), RootToScreen(root, local.max)};
}

float ScreenPixelsPerUnit(const RectTransform& rect) {
    const RectTransform& root = RootRect(rect);
    const Canvas* canvas = root.GetComponent<Canvas>();
    // The absolute value keeps the density positive for mirrored elements.
    return (canvas ? canvas->ScaleFactor() : 1.0f) * std::abs(PlaceInRoot(rect).scale.x);
}

}  // namespace Engine
