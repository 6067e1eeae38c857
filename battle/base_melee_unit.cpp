#include "battle/base_melee_unit.h"

#include <glm/geometric.hpp>

#include "battle/base_enemy_buildding.h"
#include "battle/game_play_group.h"
#include "engine/display/particle_effect.h"
#include "engine/random.h"

namespace Varnel {

namespace {

constexpr int kEffectOneIn = 3;

}  // namespace

void BaseMeleeUnit::PerformAttack() {
    BaseUnit::PerformAttack();
    if (attackAoe > 0.0f) HitArea();
    BaseDamageable* target = AttackTarget.Get();
    if (!target) return;
    // With an area a soldier target was struck by it; only a structure takes the hit itself.
    const bool isStructure = dynamic_cast<const BaseEnemyBuildding*>(target) != nullptr;
    if (attackAoe <= 0.0f || isStructure) target->TakeDamage(damage);
    if (m_AttackEffect && Engine::Random::Shared().Range(0, kEffectOneIn) == 0) {
        m_AttackEffect->Play();
    }
}

void BaseMeleeUnit::HitArea() {
    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    const UnitTeam otherSide = unitTeam == UnitTeam::Ally ? UnitTeam::Enemy : UnitTeam::Ally;
    // A snapshot: the soldiers this hit kills leave the side's list as it goes.
    gamePlay->SoldiersWithin(otherSide, attackAoe, CurrentWorldPos(), areaTargets_);
    const bool isHammer = unitType() == Varnel::UnitType::Hammer;
    for (BaseUnit* other : areaTargets_) {
        const bool wasAlive = other->IsALive();
        other->TakeDamage(damage);
        if (isHammer && wasAlive && !other->IsALive()) KnockBack(*other);
    }
}

void BaseMeleeUnit::KnockBack(BaseDamageable& victim) const {
    const glm::vec3 attackerPos = CurrentWorldPos();
    const glm::vec3 victimPos = victim.CurrentWorldPos();
    glm::vec3 towards = attackerPos - victimPos;
    towards.y = 0.0f;
    if (glm::length(towards) < 1e-6f) return;  // on the same spot: no way to push it
    const float distance = Engine::Random::Shared().Range(KNOCK_BACK_MIN, KNOCK_BACK_MAX);
    victim.TweenMove(attackerPos, victimPos - glm::normalize(towards) * distance);
}

}  // namespace Varnel
