/*
 * Passes refreshes to the handlers only while the tab's object is active. Show calls no handler
 * itself, so updates skipped while the tab was off need a fresh UpdateGold or UpdateInfo
 * afterwards.
 */
#include "ui/base_tab.h"

#include "engine/game_object.h"

namespace Varnel {

void BaseTab::UpdateGold() {
    if (IsActive()) HandleUpdateGold();
}

void BaseTab::UpdateInfo() {
    if (IsActive()) HandleUpdateInfo();
}

bool BaseTab::IsActive() {
    return GetGameObject().ActiveSelf();
}

void BaseTab::OnInit(const std::function<void()>& /*callback*/) {
    SetEventUI();
}

void BaseTab::Show() {
    SetActive(true);
}

void BaseTab::Hide() {
    SetActive(false);
}

void BaseTab::SetActive(bool isActive) {
    SetObjectActive(&GetGameObject(), isActive);
}

}  // namespace Varnel
