/*
 * An arrow with its own speed: ProjectileArrow multiplies SPEED() by the frame time, so a frame of
 * 0.02 seconds moves the bullet at most 0.6 units.
 */
#include "battle/projectile_bullet.h"

namespace Varnel {

float ProjectileBullet::SPEED() const {
    return 30.0f;
}

void ProjectileBullet::SetupConfig(Varnel::UnitType unitType, int damage, float aoe,
                                   UnitTeam projectileTeam, glm::vec3 startPosition,
                                   glm::quat rotation, BaseDamageable* target,
                                   glm::vec3 targetPosition) {
    ProjectileArrow::SetupConfig(unitType, damage, aoe, projectileTeam, startPosition, rotation,
                                 target, targetPosition);
    SetActive();
}

}  // namespace Varnel
