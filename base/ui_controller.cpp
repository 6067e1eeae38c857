/*
 * Writes the outcome of three game events into the battlefield group and keeps no state of its
 * own.
 */
#include "base/ui_controller.h"

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "engine/game_object.h"

namespace Varnel {

void UIController::LocateController() {
    Controllers::Add(this);
}

bool UIController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void UIController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    using Events = EventList::GamePlay;
    GamePlayGroup* gamePlay = GamePlay();
    // Events raised while no battlefield group exists are dropped, not kept for later.
    if (!gamePlay) return;
    if (gameEvent == Events::BUILD_SLOT_SELECTED || gameEvent == Events::BARRACK_SELECTED) {
        gamePlay->allyBarrackSelected = param.SenderAs<AllyBarrack>();
    } else if (gameEvent == Events::UPDATE_GOLD) {
        // Other events fall through both branches and change nothing.
        gamePlay->isUpgrading = false;
    }
}

}  // namespace Varnel
