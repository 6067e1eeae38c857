#pragma once
// Routes the pointer of each frame: the overlay interface takes it first, the nearest collider
// hit by the main camera's ray gets the rest.
//   Interface: a press on a button arms it; the release clicks it when the pointer is still on
//   it and no drag of a scroll view began. The wheel scrolls the scroll view under the pointer;
//   a drag that starts in one moves its content.
//   World: a press calls OnPointerDown on the enabled behaviours of the collider's object; the
//   release calls OnPointerUp on the same object, wherever the pointer is then.
// Run once a frame after the frame's input is written and the interface laid out, as the input
// routing of FrameLoop::RunFrame.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/fwd.h"
#include "engine/object_handle.h"

namespace Engine {

class Button;
class RectTransform;
class ScrollRect;

struct InterfaceHit {
    RectTransform* element = nullptr;  // the topmost raycast target under the point
    Button* button = nullptr;          // the first usable button at or above it
    ScrollRect* scroll = nullptr;      // the first scroll view at or above it
};

// Overlay trees only; hidden parts of scroll views and groups that let the pointer through
// are skipped.
InterfaceHit HitInterface(const Scene& scene, glm::vec2 screen);
// The same with the caller's buffer for the overlay roots, so a frame allocates nothing.
InterfaceHit HitInterface(const Scene& scene, glm::vec2 screen, std::vector<RectTransform*>& roots);
GameObject* HitCollider(const Scene& scene, glm::vec2 screen);  // nearest, by the main camera

class Picking {
public:
    void Process(Scene& scene);

    bool PointerOverInterface() const { return overInterface_; }  // as of the last Process
    bool IsHeld() const { return held_; }                         // a press not yet released
    const Button* HoveredButton(const Scene& scene) const;        // for hover feedback
    const Button* PressedButton(const Scene& scene) const;  // held down and still under the pointer
    uint64_t ClickCount() const { return clicks_; }         // buttons pressed by the pointer

    static constexpr float kDragThreshold = 10.0f;  // screen pixels before a press becomes a drag

private:
    void Press(Scene& scene, glm::vec2 at, const InterfaceHit& hit);
    void Release(Scene& scene, const InterfaceHit& hit);

    bool held_ = false;
    bool overInterface_ = false;
    bool dragging_ = false;
    glm::vec2 pressAt_{0.0f};
    glm::vec2 lastAt_{0.0f};
    ObjectHandle hoveredButton_;
    ObjectHandle pressedButton_;
    bool pressedStillOver_ = false;
    ObjectHandle dragScroll_;
    ObjectHandle pressedCollider_;
    uint64_t clicks_ = 0;
    std::vector<RectTransform*> roots_;  // the overlay roots, kept between frames
};

}  // namespace Engine
