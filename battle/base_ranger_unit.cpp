#include "battle/base_ranger_unit.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/random.h"

namespace Varnel {

namespace {

constexpr float kRangeShrinkMin = 0.85f;

}  // namespace

int BaseRangerUnit::RandomAttack() const {
    return 1;
}

void BaseRangerUnit::SetupConfig(UnitTeam team, const UnitConfig& config, int unitLevel,
                                 int unitMilestone, glm::vec3 spawnPos, glm::vec3 rallyPos,
                                 int unitRallyIndex, glm::quat rot, bool immortal, int lane) {
    BaseUnit::SetupConfig(team, config, unitLevel, unitMilestone, spawnPos, rallyPos,
                          unitRallyIndex, rot, immortal, lane);
    attackRange *= Engine::Random::Shared().Range(kRangeShrinkMin, 1.0f);
}

void BaseRangerUnit::PerformAttack() {
    BaseUnit::PerformAttack();
    if (!AttackTarget) return;
    SetTargetPos();
    if (IsReachDistance(attackRange)) Shoot();
}

void BaseRangerUnit::Shoot() {
    EventController::RaiseEvent(EventList::GamePlay::RANGER_UNIT_SHOOT, EventParam(this));
}

}  // namespace Varnel
