/*
 * Turns a ranged soldier's hit into a shot event: it restarts the cooldown, refreshes the target's
 * position and shoots only if that is in range.
 */
#include "battle/base_ranger_unit.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/random.h"

namespace Varnel {

int BaseRangerUnit::RandomAttack() const {
    return 1;
}

void BaseRangerUnit::PerformAttack() {
    BaseUnit::PerformAttack();
    if (!AttackTarget) return;
    SetTargetPos();
    if (IsReachDistance(attackRange)) Shoot();
}

void BaseRangerUnit::Shoot() {
    Raise(GameEvents::RangerUnitShoot{}, this);
}

}  // namespace Varnel
