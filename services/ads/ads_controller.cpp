#include "services/ads/ads_controller.h"

#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/game_object.h"

namespace Varnel {

void AdsController::LocateController() {
    Controllers::Add(this);
}

bool AdsController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void AdsController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::GamePlay::END_LEVEL_ADS) {
        EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    }
}

}  // namespace Varnel
