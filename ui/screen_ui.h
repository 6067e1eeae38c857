#pragma once
// A self-contained panel with animated show and hide, driven by events bound in the editor
// (the game's own screens and popups do not derive from it). Registered in Pool under its own
// class.

#include <functional>
#include <vector>

#include "core/game_behaviour.h"

namespace Engine {
class Button;
}

namespace Varnel {

class ScreenUI : public GameBehaviour {
public:
    using Callbacks = std::vector<std::function<void()>>;
    using FocusCallbacks = std::vector<std::function<void(bool)>>;

    Callbacks onShow, onHide, onShowDone, onHideDone;
    FocusCallbacks onHaveFocus, onLostFocus;             // true: by a show or hide
    std::vector<Engine::Button*> listButtonHideOnClick;  // a click switches the button off first

    bool IsShow() const { return isShow_; }
    bool IsHide() const { return !isShow_; }
    bool IsFocus() const { return isFocus_; }
    int ShowOrder() const { return showOrder_; }
    void SetShowOrder(int order) { showOrder_ = order; }

    virtual void LocateScreen();  // into Pool; IsShow from the object's flag
    virtual void Show();          // nothing when shown; else the show effect, then the events
    virtual void Hide();          // nothing when hidden; else the hide effect, then the events
    virtual void LostFocus();
    virtual void HaveFocus();
    virtual void SetActive(bool isActive);  // at once, with every event of that side

    // The button's click listeners replaced by action (a button of listButtonHideOnClick
    // switches itself off first).
    void SetEvent(Engine::Button* button, std::function<void()> action);
    void TestShow() { Show(); }
    void TestHide() { Hide(); }

protected:
    static void Fire(const Callbacks& callbacks);
    static void Fire(const FocusCallbacks& callbacks, bool value);

    bool isShow_ = false;
    bool isFocus_ = false;
    int showOrder_ = 0;
};

}  // namespace Varnel
