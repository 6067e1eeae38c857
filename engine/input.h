#pragma once
// The frame's input: mouse, touches, scroll wheel and keys. The front-end (or a script) writes
// events before the frame; behaviours read the state and the edges of this frame.

#include <array>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin at the lower left
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Backquote,
    Left,
    Right,
    Up,
    Down,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    // Called by the frame loop before the frame's events are read: forgets last frame's edges.
    void BeginFrame();

    // Event side, written by the front-end or a script.
    void SetMousePosition(glm::vec2 screen);
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);
    void AddScroll(float delta) { scroll_ += delta; }
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void SetMouseAsTouch(bool enabled) { mouseAsTouch_ = enabled; }  // desktop: on
    void SetMobile(bool mobile) { mobile_ = mobile; }
    // Set by the pointer routing at each press: the interface took it (a button, a popup), so
    // the world must not treat the held pointer as a drag.
    void SetPressOnInterface(bool taken) { pressOnInterface_ = taken; }
    // Off while an overlay such as the developer panel holds the pointer: the picking routes
    // nothing and every press counts as taken by the interface.
    void SetPointerEventsEnabled(bool enabled) { pointerEventsEnabled_ = enabled; }

    // Reading side.
    glm::vec2 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(MouseButton button) const { return held_[Index(button)]; }
    bool GetMouseButtonDown(MouseButton button) const { return down_[Index(button)]; }
    bool GetMouseButtonUp(MouseButton button) const { return up_[Index(button)]; }
    float MouseScrollDelta() const { return scroll_; }
    bool GetKey(KeyCode key) const { return keyHeld_[KeyIndex(key)]; }
    bool GetKeyDown(KeyCode key) const { return keyDown_[KeyIndex(key)]; }
    bool GetKeyUp(KeyCode key) const { return keyUp_[KeyIndex(key)]; }
    int TouchCount() const;
    Touch GetTouch(int index) const;  // 0 <= index < TouchCount(), checked
    bool IsMobile() const { return mobile_; }
    bool PressOnInterface() const { return pressOnInterface_; }  // as of the last press
    bool PointerEventsEnabled() const { return pointerEventsEnabled_; }

private:
    static size_t Index(MouseButton button) { return static_cast<size_t>(button); }
    static size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
    Touch MouseTouch() const;

    glm::vec2 mousePosition_{0.0f};
    glm::vec2 lastMousePosition_{0.0f};
    std::array<bool, 3> held_{}, down_{}, up_{};
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{};
    float scroll_ = 0.0f;
    std::vector<Touch> touches_;
    bool mouseAsTouch_ = true;
    bool mobile_ = false;
    bool pressOnInterface_ = false;
    bool pointerEventsEnabled_ = true;
};

}  // namespace Engine
