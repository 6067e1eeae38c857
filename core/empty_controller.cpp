/*
 * Shows the least a controller does: register, report whether it is active, and answer events.
 */
#include "core/empty_controller.h"

#include "core/controllers.h"
#include "core/event_list.h"
#include "engine/log.h"

namespace Varnel {

void EmptyController::LocateController() {
    // The type of this picks the key, so a derived class that inherits the method is stored under
    // EmptyController too.
    Controllers::Add(this);
}

bool EmptyController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void EmptyController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::NONE) Engine::Debug::Log("event none");
}

}  // namespace Varnel
