#pragma once
// A sniper's homing bullet: an arrow at SPEED 30 whose visibility is rolled twice, the second
// roll deciding.

#include "battle/projectile_arrow.h"

namespace Varnel {

class ProjectileBullet : public ProjectileArrow {
public:
    float SPEED() const override;  // 30
    void SetupConfig(Varnel::UnitType unitType, int damage, float aoe, UnitTeam projectileTeam,
                     glm::vec3 startPosition, glm::quat rotation, BaseDamageable* target,
                     glm::vec3 targetPosition) override;
};

}  // namespace Varnel
