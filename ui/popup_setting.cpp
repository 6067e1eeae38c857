/*
 * Turns the settings buttons into changes of the save record and redraws the popup from it. Each
 * switch flips its flag in PlayerData and then calls UpdateStatus, which reads the flags back, so
 * the signs follow the record and not a copy kept here.
 */
#include "ui/popup_setting.h"

#include "data/data_controller.h"
#include "data/player_secret.h"
#include "services/controller/services_controller.h"

namespace Varnel {

void PopupSetting::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnSound, [this] {
        PlayerData()->isSoundOn = !PlayerData()->isSoundOn;
        UpdateStatus();
    });
    SetEvent(m_BtnVibration, [this] {
        PlayerData()->isVibrateOn = !PlayerData()->isVibrateOn;
        UpdateStatus();
    });
    SetEvent(m_BtnFeedback, [this] {
        if (ServicesController* services = Services()) services->SendEmail();
    });
    SetEvent(m_BtnNewGame, [this] { SetObjectActive(m_NewGameConfirmObj, true); });
    SetEvent(m_BtnNewGameNo, [this] { SetObjectActive(m_NewGameConfirmObj, false); });
    SetEvent(m_BtnNewGameYes, [this] {
        SetObjectActive(m_NewGameConfirmObj, false);
        if (DataController* data = Data()) data->StartOver();
    });
}

void PopupSetting::Show() {
    BasePopupUI::Show();
    // A question left open when the popup was closed would otherwise still be there at the next
    // opening.
    SetObjectActive(m_NewGameConfirmObj, false);
    UpdateStatus();
}

void PopupSetting::UpdateStatus() {
    const PlayerSecret& player = *PlayerData();
    SetObjectActive(m_SoundOnObj, player.isSoundOn);
    SetObjectActive(m_SoundOffObj, !player.isSoundOn);
    SetObjectActive(m_VibrationOnObj, player.isVibrateOn);
    SetObjectActive(m_VibrationOffObj, !player.isVibrateOn);
}

}  // namespace Varnel
