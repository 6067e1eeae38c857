// UIGroup's side of IGameUI: the popups and HUD calls the game makes through UI().

#include "ui/booster_popups.h"
#include "ui/popup_offline_idle.h"
#include "ui/popup_rating.h"
#include "ui/popup_unlock_unit.h"
#include "ui/screen_in_game.h"
#include "ui/ui_group.h"

namespace Varnel {

void UIGroup::ShowPopupUnlockUnit() {
    // ShowPopup logs a missing popup, so the requests here pass the pointer on without a test.
    ShowPopup(popupUnlockUnit);
}

void UIGroup::ShowPopupRating() {
    ShowPopup(popupRating);
}

void UIGroup::ShowPopupBoosterGoldIdle() {
    ShowPopup(popupBoosterGoldIdle);
}

void UIGroup::ShowPopupBoosterUnitLevel(bool isBoosterRunning) {
    // The caller says which popup fits; nothing here looks up the booster's state.
    if (isBoosterRunning) {
        ShowPopup(popupTimeBoosterLevelUnit);
    } else {
        ShowPopup(popupBoosterLevelUnit);
    }
}

void UIGroup::ShowPopupOfflineIdle(int gold, int elapsedSeconds, float timeRatio) {
    // The local copy lets the lambda capture the pointer instead of this. Setup runs after Show
    // and is not reached when the popup is missing.
    PopupOfflineIdle* popup = popupOfflineIdle;
    ShowPopup(popup, [popup, gold, elapsedSeconds, timeRatio] {
        popup->Setup(gold, elapsedSeconds, timeRatio);
    });
}

void UIGroup::ShowEffectProgressReward(glm::vec3 worldPosition) {
    // Unlike the popup requests above, the HUD requests are dropped without a log when there is no
    // HUD.
    if (screenInGame) screenInGame->ShowEffectProgressReward(worldPosition);
}

void UIGroup::UpdateProgressRewardValue() {
    if (screenInGame) screenInGame->UpdateProgressRewardValue();
}

void UIGroup::SetActiveBoosterGold(bool isActive) {
    if (screenInGame) screenInGame->SetActiveBoosterGold(isActive);
}

void UIGroup::SetActiveBoosterUnitLevel(bool isActive) {
    if (screenInGame) screenInGame->SetActiveBoosterUnitLevel(isActive);
}

void UIGroup::UpdateTimeBoosterGold(int seconds) {
    if (screenInGame) screenInGame->UpdateTimeBoosterGold(seconds);
}

void UIGroup::UpdateTimeBoosterUnitLevel(int seconds) {
    if (screenInGame) screenInGame->UpdateTimeBoosterUnitLevel(seconds);
    // The popup gets the seconds whether or not it is open, and independently of the HUD.
    if (popupTimeBoosterLevelUnit) popupTimeBoosterLevelUnit->UpdateTimeBoosterUnitLevel(seconds);
}

}  // namespace Varnel
