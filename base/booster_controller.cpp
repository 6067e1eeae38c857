/*
 * Routes four booster events: two open a popup through the interface, and two push an analytics
 * event and then switch a booster on in the idle group. The controller keeps no state of its own,
 * so whether a booster runs is asked from the idle group.
 */
#include "base/booster_controller.h"

#include "base/idle_group.h"
#include "battle/watch_ads_events.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "core/game_ui.h"
#include "core/pool.h"

namespace Varnel {

void BoosterController::LocateController() {
    Controllers::Add(this);
}

bool BoosterController::IsActive() {
    return GetGameObject().ActiveSelf();
}

// The parameter is ignored, as the name alone says which booster is meant. The interface and the
// idle group are used without a null test, so both must exist by then.
void BoosterController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    using Events = EventList::GamePlay;
    if (gameEvent == Events::POPUP_BOOSTER_GOLD_IDLE) {
        UI()->ShowPopupBoosterGoldIdle();
    } else if (gameEvent == Events::POPUP_BOOSTER_UNIT_LEVEL) {
        ShowBoosterUnitLevel();
    } else if (gameEvent == Events::BOOSTER_IDLE_GOLD) {
        Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::WatchAdsBoosterIdleGold{});
        Idle()->SetBoosterGold(true);
    } else if (gameEvent == Events::BOOSTER_UNIT_LEVEL) {
        Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::WatchAdsBoosterUnitLevel{});
        Idle()->SetBoosterUnitLevel(true);
    }
}

void BoosterController::ShowBoosterUnitLevel() const {
    UI()->ShowPopupBoosterUnitLevel(Idle()->isBoosterLevelUnit);
}

}  // namespace Varnel
