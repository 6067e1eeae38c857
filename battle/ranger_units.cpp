/*
 * Tells the shared ranged-soldier code which kind each class is, and lets the cannon mirror its
 * movement, death and reset onto a second animator. The cannon overrides run the base version
 * first and then touch their own optional parts, so a cannon without crew or fire effect still
 * behaves as a plain ranger.
 */
#include "battle/ranger_units.h"

#include "battle/animation_name.h"
#include "engine/animation/animator.h"
#include "engine/display/particle_effect.h"

namespace Varnel {

Varnel::UnitType ArcherUnit::unitType() const {
    return Varnel::UnitType::Archer;
}

Varnel::UnitType SniperUnit::unitType() const {
    return Varnel::UnitType::Sniper;
}

Varnel::UnitType CannonUnit::unitType() const {
    return Varnel::UnitType::Cannon;
}

void CannonUnit::SetMovement(bool isMoving) {
    BaseRangerUnit::SetMovement(isMoving);
    if (m_SubPlayerAnim) m_SubPlayerAnim->SetBool(AnimationName::UNIT_MOVING, isMoving);
}

void CannonUnit::OnDead(bool isLoadData) {
    BaseRangerUnit::OnDead(isLoadData);
    if (m_SubPlayerAnim) m_SubPlayerAnim->SetTrigger(AnimationName::UNIT_DEAD);
}

void CannonUnit::OnResetAll() {
    BaseRangerUnit::OnResetAll();
    if (!m_SubPlayerAnim) return;
    m_SubPlayerAnim->SetBool(AnimationName::UNIT_MOVING, false);
    // A death trigger still pending here could make the crew fall again after the reset.
    m_SubPlayerAnim->ResetTrigger(AnimationName::UNIT_DEAD);
}

void CannonUnit::Shoot() {
    BaseRangerUnit::Shoot();
    if (m_FireEffect) m_FireEffect->Play();
}

}  // namespace Varnel
