#pragma once
// A self-contained popup panel: a dimming backdrop and a main panel that grows in and shrinks
// away, with a close button. Driven by editor-bound events, like ScreenUI.

#include <string>

#include "ui/screen_ui.h"

namespace Varnel {

class BasePopup : public ScreenUI {
public:
    Engine::Button* btnClose = nullptr;
    Engine::GameObject* blackPanel = nullptr;  // the dimming backdrop
    Engine::GameObject* mainPanel = nullptr;   // scaled in and out
    bool isHaveAnim = true;
    bool isShowBlackPanel = true;
    float TWEEN_TIME = 0.3f;  // seconds

    void Awake() override;  // btnClose closes the popup
    void Show() override;   // even when shown: the panel grows again
    void Hide() override;   // the panel shrinks, then the object goes off
    virtual void OnHideClick();
    void OnDestroy() override;

private:
    std::string TweenName() const;  // "Anim{0}" with the object's instance id
};

}  // namespace Varnel
