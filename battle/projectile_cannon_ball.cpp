/*
 * Flies a ball along a three-point path fixed at the moment of firing and turns its arrival into
 * events for others to act on. The set-up builds the path and starts a tween, the tween's
 * completion triggers the landing, and a reset kills the tween so that a reused object carries no
 * old flight.
 */
#include "battle/projectile_cannon_ball.h"

#include <glm/geometric.hpp>

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"

namespace Varnel {

void ProjectileCannonBall::SetupConfig(Varnel::UnitType unitType, int damage, float aoe,
                                       UnitTeam projectileTeam, glm::vec3 startPosition,
                                       glm::quat rotation, BaseDamageable* target,
                                       glm::vec3 targetPosition) {
    BaseProjectile::SetupConfig(unitType, damage, aoe, projectileTeam, startPosition, rotation,
                                target, targetPosition);
    m_Path[0] = startPosition;
    m_Path[2] = targetPosition;
    // A drop from height 4 to 0 exceeds HIGH_SHOT, so the middle point stays at 4; level ground at
    // 0 gives (0 + 0) / 2 + 5 = 5.
    const float topY = startPosition.y - targetPosition.y > HIGH_SHOT
                           ? startPosition.y
                           : (startPosition.y + targetPosition.y) / 2.0f + ARC_HEIGHT;
    m_Path[1] = glm::vec3((startPosition.x + targetPosition.x) / 2.0f, topY,
                          (startPosition.z + targetPosition.z) / 2.0f);

    GetTransform().SetPosition(startPosition);
    // The straight distance sets the time, not the arc: 60 units take 2 seconds.
    const float duration = glm::distance(startPosition, targetPosition) / FLIGHT_SPEED;
    m_Tween = GetScene()
                  .Tweens()
                  .Path(GetGameObject(), m_Path, duration)
                  .SetEase(&ProjectileCannonBall::FlightEase)
                  .OnComplete([this] { Land(); });
}

void ProjectileCannonBall::OnResetAll() {
    BaseProjectile::OnResetAll();
    m_Tween.Kill(false);
    m_Tween = {};
}

float ProjectileCannonBall::FlightEase(float elapsed, float duration) {
    if (duration <= 0.0f) return 1.0f;
    const float t = elapsed / duration;
    // At half the time only a quarter of the flight is done.
    return t * t;
}

void ProjectileCannonBall::Land() {
    m_IsLiving = false;
    const glm::vec3 position = CurrentWorldPos();
    Raise(GameEvents::SpawnEffect{position}, this);
    Raise(GameEvents::CannonHitPosition{m_ProjectileTeam, m_Damage, m_Aoe, position}, this);
    SetDestroy();
}

}  // namespace Varnel
