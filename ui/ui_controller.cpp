#include "ui/ui_controller.h"

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "engine/game_object.h"
#include "ui/ui_group.h"

namespace Varnel {

bool UIController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void UIController::LocateController() {
    Controllers::Add(this);
}

void UIController::BehaviourAwake() {
    if (isInit_) return;
    isInit_ = true;
    OnInit();
}

void UIController::OnInit() {
    if (UIGroup* ui = UI()) ui->OnInit();
}

void UIController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    using Events = EventList::GamePlay;
    UIGroup* ui = UI();
    GamePlayGroup* gamePlay = GamePlay();
    if (gameEvent == Events::NEW_GAME || gameEvent == Events::LEVEL_WIN_UI) {
        if (ui) ui->ShowScreen();
    } else if (gameEvent == Events::UI_HIDE_POPUP) {
        if (ui) ui->CheckHideAllPopup();
    } else if (gameEvent == Events::UI_UPDATE_INFO) {
        if (ui) ui->UpdateInfo();
    } else if (gameEvent == Events::UPDATE_GOLD) {
        if (ui) ui->UpdateGold();
        if (gamePlay) gamePlay->isUpgrading = false;
    } else if (gameEvent == Events::UPDATE_GOLD_ONLINE_IDLE) {
        if (ui) ui->UpdateGoldIdle();
    } else if (gameEvent == Events::BUILD_SLOT_SELECTED || gameEvent == Events::BARRACK_SELECTED) {
        if (gamePlay) gamePlay->allyBarrackSelected = param.SenderAs<AllyBarrack>();
    }
}

}  // namespace Varnel
