/*
 * A press on a switch flips its flag in the save record, then UpdateStatus redraws both switches
 * from that record, so the popup holds no copy of the settings that could drift from it.
 */
#include "ui/popup_setting.h"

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
        // Without a services controller the press does nothing.
        if (ServicesController* services = Services()) services->SendEmail();
    });
}

void PopupSetting::Show() {
    BasePopupUI::Show();
    // The signs keep whatever was last drawn, so they are brought in line with the record at each
    // showing.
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
