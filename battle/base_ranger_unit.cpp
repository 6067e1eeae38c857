/*
 * Turns the attack clip's hit into a shoot event if the target is still in range.
 */
#include "battle/base_ranger_unit.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/random.h"

namespace Varnel {

int BaseRangerUnit::RandomAttack() const {
    return 1;
}

void BaseRangerUnit::PerformAttack() {
    // The cooldown restarts even when no shot follows.
    BaseUnit::PerformAttack();
    if (!AttackTarget) return;
    SetTargetPos();
    if (IsReachDistance(attackRange)) Shoot();
}

void BaseRangerUnit::Shoot() {
    EventController::RaiseEvent(EventList::GamePlay::RANGER_UNIT_SHOOT, EventParam(this));
}

}  // namespace Varnel
