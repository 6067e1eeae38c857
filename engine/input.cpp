/*
 * Turns press and release events into held states and one-frame edges. BeginFrame has to run
 * before the frame's events are written, since it wipes the edges while the held states carry
 * over. With no touches set and mouse-as-touch on, the left button is presented as a single touch
 * built from the same state.
 */
#include "engine/input.h"

#include "engine/check.h"

namespace Engine {

void Input::BeginFrame() {
    down_ = {};
    up_ = {};
    keyDown_ = {};
    keyUp_ = {};
    scroll_ = 0.0f;
    // Taken before the new events arrive, so the touch delta covers the whole frame's motion.
    lastMousePosition_ = mousePosition_;
}

void Input::SetMousePosition(glm::vec2 screen) {
    mousePosition_ = screen;
}

void Input::PressMouse(MouseButton button) {
    // A repeated press while held makes no second edge, so this test must come before held_ is
    // set.
    if (!held_[Index(button)]) down_[Index(button)] = true;
    held_[Index(button)] = true;
}

void Input::ReleaseMouse(MouseButton button) {
    if (held_[Index(button)]) up_[Index(button)] = true;
    held_[Index(button)] = false;
}

void Input::PressKey(KeyCode key) {
    if (!keyHeld_[KeyIndex(key)]) keyDown_[KeyIndex(key)] = true;
    keyHeld_[KeyIndex(key)] = true;
}

void Input::ReleaseKey(KeyCode key) {
    if (keyHeld_[KeyIndex(key)]) keyUp_[KeyIndex(key)] = true;
    keyHeld_[KeyIndex(key)] = false;
}

Touch Input::MouseTouch() const {
    const size_t left = Index(MouseButton::Left);
    Touch touch;
    touch.position = mousePosition_;
    touch.deltaPosition = mousePosition_ - lastMousePosition_;
    // A press and release within one frame reads as Began.
    if (down_[left]) {
        touch.phase = TouchPhase::Began;
    } else if (up_[left]) {
        touch.phase = TouchPhase::Ended;
    } else {
        touch.phase =
            touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return touch;
}

int Input::TouchCount() const {
    if (!touches_.empty() || !mouseAsTouch_) return static_cast<int>(touches_.size());
    const size_t left = Index(MouseButton::Left);
    // The up edge keeps the touch counted in the frame of the release, when held_ is already
    // false, so readers can see Ended.
    return held_[left] || down_[left] || up_[left] ? 1 : 0;
}

Touch Input::GetTouch(int index) const {
    if (!touches_.empty() || !mouseAsTouch_) {
        ENGINE_CHECK(index >= 0 && static_cast<size_t>(index) < touches_.size(),
                     "GetTouch: index out of range; read TouchCount() first");
        return touches_[static_cast<size_t>(index)];
    }
    return MouseTouch();
}

}  // namespace Engine
