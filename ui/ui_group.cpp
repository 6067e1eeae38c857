/*
 * Keeps one flat list of screens and popups, collected from the hierarchy, and passes refreshes
 * and hide calls down it in order. isShowPopup is a stored answer, not a live one: ShowScreen,
 * ShowPopup and HideAllPopup recompute it last, while a popup hidden by other means needs
 * CheckHideAllPopup afterwards. OnInit must run first, because the loops and the recount see
 * nothing but that list.
 */
#include "ui/ui_group.h"

#include <algorithm>
#include <utility>

#include "core/pool.h"
#include "data/game.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "ui/base_ui.h"
#include "ui/effect_coin_claim.h"
#include "ui/group_effect_ui.h"
#include "ui/screen_in_game.h"
#include "ui/screen_level_win.h"

namespace Varnel {

void UIGroup::LocateGroup() {
    Pool::Set(this);
}

Engine::Canvas* UIGroup::Canvas() {
    return SingleGet<Engine::Canvas>();
}

GroupEffectUI* UIGroup::GroupEffectUI() {
    // Inside the class the method's name hides the type, hence the Varnel:: prefix.
    return SingleGetChild<Varnel::GroupEffectUI>(true);
}

void UIGroup::OnInit() {
    // Emptied so that a repeated call keeps no entries of the previous collection.
    listBaseUI.clear();
    GetGameObject().GetComponentsInChildren(listBaseUI, true);
    for (BaseUI* ui : listBaseUI) ui->OnInit();
    HideAll();
}

void UIGroup::HideAll() {
    for (BaseUI* ui : listBaseUI) ui->Hide(false);
}

void UIGroup::ShowScreen() {
    HideAll();
    // In the Win state a missing win screen does not fall back to the HUD.
    if (Game()->gameState == GameState::Win) {
        if (screenLevelWin) screenLevelWin->Show();
    } else if (screenInGame) {
        screenInGame->Show();
    }
    CheckHideAllPopup();
}

void UIGroup::ShowPopup(BaseUI* popup, const std::function<void()>& callBack) {
    if (!popup) {
        Engine::Debug::LogError("UIGroup.ShowPopup: the popup is missing");
        return;
    }
    popup->Show();
    if (callBack) callBack();
    // Last, so that the recount also sees a popup that the callback closed.
    CheckHideAllPopup();
}

void UIGroup::HideAllPopup() {
    for (BaseUI* ui : listBaseUI) {
        if (!ui->IsScreen()) ui->Hide(false);
    }
    CheckHideAllPopup();
}

void UIGroup::CheckHideAllPopup() {
    isShowPopup = IsAnyPopupActive();
}

bool UIGroup::IsAnyPopupActive() const {
    // With the HUD and two popups open this is true, and stays true when one popup closes; the HUD
    // alone gives false.
    return std::any_of(listBaseUI.begin(), listBaseUI.end(),
                       [](BaseUI* ui) { return !ui->IsScreen() && ui->IsActive(); });
}

void UIGroup::UpdateGold() {
    for (BaseUI* ui : listBaseUI) ui->UpdateGold();
}

void UIGroup::UpdateGoldIdle() {
    for (BaseUI* ui : listBaseUI) ui->UpdateGoldIdle();
}

void UIGroup::UpdateInfo() {
    for (BaseUI* ui : listBaseUI) ui->UpdateInfo();
}

void UIGroup::SetActiveUI(bool isActive) {
    if (!CanvasGroup) return;
    // Only the look and the pointer change here; the objects are not switched, so isShowPopup
    // keeps its value.
    CanvasGroup->alpha = isActive ? 1.0f : 0.0f;
    CanvasGroup->blocksRaycasts = isActive;
}

// Without the HUD the coins have nowhere to fly: the gold is paid at once, never lost.
void UIGroup::SpawnCoinEffect(int addGold, int endGold, std::function<void()> callback) {
    if (screenInGame) {
        screenInGame->SpawnEffect(addGold, endGold, std::move(callback));
    } else if (callback) {
        callback();
    }
}

void UIGroup::SpawnCoinEffect(EffectCoinClaim* effect, int addGold, int endGold,
                              std::function<void()> callback) {
    if (screenInGame) {
        screenInGame->SpawnEffect(effect, addGold, endGold, std::move(callback));
    } else if (callback) {
        callback();
    }
}

bool UIGroup::CompleteCoinEffects() {
    std::vector<EffectCoinClaim*> effects;
    GetGameObject().GetComponentsInChildren(effects, true);
    bool isFlying = false;
    // There is no early exit: each effect in flight is completed, not just the first one found.
    for (EffectCoinClaim* effect : effects) {
        if (!effect->IsFlying()) continue;
        isFlying = true;
        effect->CompleteFlight();
    }
    return isFlying;
}

IGameUI* GameBehaviour::UI() const {
    // Defined here because turning a UIGroup* into an IGameUI* needs the complete class.
    return Pool::Get<UIGroup>();
}

}  // namespace Varnel
