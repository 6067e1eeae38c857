#pragma once
// Shown after a level is won, with confetti while it is; its button leads to the next level.

#include "ui/base_ui.h"

#include "engine/ui/ui_fwd.h"

namespace Varnel {

class ConfettiGroup;

class ScreenLevelWin : public BaseScreenUI {
public:
    Engine::Button* m_BtnNext = nullptr;
    // Played while the screen is shown; unset, the scene's first one (it lives in the world).
    ConfettiGroup* confettiGroup = nullptr;
    Engine::Label* levelLabel = nullptr;  // "Level N cleared": the level just won

    void SetEventUI() override;  // m_BtnNext: ButtonNext
    void Show() override;        // the level won, and the confetti
    void Hide(bool isClick) override;
    // Closes the screen and asks for the rating check; then "GamePlay.END_LEVEL_ADS", after the
    // camera's outro when the game has one.
    void ButtonNext();

private:
    ConfettiGroup* Confetti();
    bool isConfettiLooked_ = false;
};

// Shown when a level is lost; nothing of its own.
class ScreenLevelLose : public BaseScreenUI {};

}  // namespace Varnel
