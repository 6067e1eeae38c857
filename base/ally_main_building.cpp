/*
 * The inherited zoom starts before the selection event, which carries no payload, goes out.
 */
#include "base/ally_main_building.h"

#include "core/event_controller.h"
#include "core/event_list.h"

namespace Varnel {

void AllyMainBuilding::HandleMouseUp() {
    BaseAllyBuilding::HandleMouseUp();
    EventController::RaiseEvent(EventList::GamePlay::MAIN_BUILDING_SELECTED);
}

}  // namespace Varnel
