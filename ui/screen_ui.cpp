/*
 * Runs a panel's show, hide and focus changes as two state flags, an EffectUI effect and lists of
 * callbacks. Show and Hide set the flags before they start the effect and fire events, so a
 * callback that calls Show again during a show returns at the first check. The done events hang on
 * the effect's completion callback, while SetActive skips the effect and fires them at once.
 */
#include "ui/screen_ui.h"

#include <algorithm>
#include <utility>

#include "core/pool.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "ui/effect_ui.h"

namespace Varnel {

void ScreenUI::Fire(const Callbacks& callbacks) {
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

void ScreenUI::Fire(const FocusCallbacks& callbacks, bool value) {
    for (const auto& callback : callbacks) {
        if (callback) callback(value);
    }
}

void ScreenUI::LocateScreen() {
    Pool::Set(&typeid(*this), this);
    isShow_ = GetGameObject().ActiveSelf();
}

void ScreenUI::Show() {
    if (isShow_) return;
    isFocus_ = isShow_ = true;
    for (Engine::Button* button : listButtonHideOnClick) {
        if (button) button->GetGameObject().SetActive(true);
    }
    EffectUI::DoShowHide(GetGameObject(), true, [this](bool) { Fire(onShowDone); });
    Fire(onShow);
    Fire(onHaveFocus, true);
}

void ScreenUI::Hide() {
    if (!isShow_) return;
    isFocus_ = isShow_ = false;
    EffectUI::DoShowHide(GetGameObject(), false, [this](bool) { Fire(onHideDone); });
    Fire(onHide);
    Fire(onLostFocus, true);
}

void ScreenUI::LostFocus() {
    if (!isFocus_) return;
    isFocus_ = false;
    Fire(onLostFocus, false);
}

void ScreenUI::HaveFocus() {
    if (isFocus_) return;
    isFocus_ = true;
    Fire(onHaveFocus, false);
}

void ScreenUI::SetActive(bool isActive) {
    // The old state is not checked here: two calls with true fire the show events twice.
    isFocus_ = isShow_ = isActive;
    GetGameObject().SetActive(isActive);
    if (isActive) {
        Fire(onShowDone);
        Fire(onShow);
        Fire(onHaveFocus, false);
    } else {
        Fire(onHideDone);
        Fire(onHide);
        Fire(onLostFocus, false);
    }
}

void ScreenUI::SetEvent(Engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // Looked up once, at binding: a button put into listButtonHideOnClick later does not switch
    // itself off until SetEvent is called for it again.
    const bool hidesItself =
        std::ranges::find(listButtonHideOnClick, button) != listButtonHideOnClick.end();
    button->onClick.AddListener([button, hidesItself, action = std::move(action)] {
        if (hidesItself) button->GetGameObject().SetActive(false);
        if (action) action();
    });
}

}  // namespace Varnel
