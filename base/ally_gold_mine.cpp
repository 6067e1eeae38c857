/*
 * Starts the inherited camera zoom first, then raises the popup event without a payload.
 */
#include "base/ally_gold_mine.h"

#include "core/event_controller.h"
#include "core/event_list.h"

namespace Varnel {

void AllyGoldMine::HandleMouseUp() {
    BaseAllyBuilding::HandleMouseUp();
    EventController::RaiseEvent(EventList::GamePlay::POPUP_GOLD_MINE);
}

}  // namespace Varnel
