#pragma once
// A homing projectile: it flies at the target's current position and hurts that target alone
// when it comes closer than HIT_DISTANCE. Without a target (it died) it flies straight on and
// expires after its life time.

#include <glm/vec3.hpp>

#include "battle/base_projectile.h"

namespace Varnel {

class ProjectileArrow : public BaseProjectile {
public:
    static constexpr float HIT_DISTANCE = 0.25f;

    glm::vec3 m_TargetPos{0.0f};  // the point it flies to in the current frame

    // The common set-up, then the visibility roll.
    void SetupConfig(Varnel::UnitType unitType, int damage, float aoe, UnitTeam projectileTeam,
                     glm::vec3 startPosition, glm::quat rotation, BaseDamageable* target,
                     glm::vec3 targetPosition) override;
    // Ages and expires; moves and turns towards the aim point; hits when close enough.
    void OnUpdate(float deltaTime) override;

private:
    void TurnTowards(glm::vec3 aim, float factor);
};

}  // namespace Varnel
