#pragma once
// The settings: sound and vibration switches kept in the save record, feedback by mail, and a
// new game that asks first.

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class PopupSetting : public BasePopupUI {
public:
    Engine::Button* m_BtnSound = nullptr;
    Engine::Button* m_BtnVibration = nullptr;
    Engine::Button* m_BtnFeedback = nullptr;
    Engine::GameObject* m_SoundOnObj = nullptr;
    Engine::GameObject* m_SoundOffObj = nullptr;
    Engine::GameObject* m_VibrationOnObj = nullptr;
    Engine::GameObject* m_VibrationOffObj = nullptr;
    Engine::Button* m_BtnNewGame = nullptr;             // shows the question
    Engine::GameObject* m_NewGameConfirmObj = nullptr;  // the question: start over or not
    Engine::Button* m_BtnNewGameYes = nullptr;
    Engine::Button* m_BtnNewGameNo = nullptr;

    void SetEventUI() override;  // the close button; sound, vibration, feedback, new game
    void Show() override;        // on, the question hidden, then UpdateStatus
    void UpdateStatus();         // each switch shows its on or its off sign
};

}  // namespace Varnel
