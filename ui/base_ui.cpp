/*
 * Gives screens and popups a shared on/off switch and drops gold, info and idle-gold refreshes
 * while they are off. Show switches the object on without calling a refresh handler.
 */
#include "ui/base_ui.h"

#include "engine/game_object.h"

namespace Varnel {

void BaseUI::UpdateGold() {
    if (IsActive()) HandleUpdateGold();
}

void BaseUI::UpdateInfo() {
    if (IsActive()) HandleUpdateInfo();
}

void BaseUI::UpdateGoldIdle() {
    if (IsActive()) HandleUpdateGoldIdle();
}

bool BaseUI::IsActive() {
    return GetGameObject().ActiveSelf();
}

bool BaseUI::IsScreen() const {
    return false;
}

void BaseUI::Show() {
    SetActive(true);
}

void BaseUI::Hide(bool /*isClick*/) {
    // Both kinds of close are alike here; BasePopupUI overrides this to tell them apart.
    SetActive(false);
}

void BaseUI::OnInit() {
    SetEventUI();
}

void BaseUI::SetActive(bool isActive) {
    SetObjectActive(&GetGameObject(), isActive);
}

}  // namespace Varnel
