#include "battle/projectile_arrow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace Varnel {

namespace {

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 way = target - current;
    const float distance = glm::length(way);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + way / distance * maxDistance;
}

}  // namespace

void ProjectileArrow::SetupConfig(Varnel::UnitType unitType, int damage, float aoe,
                                  UnitTeam projectileTeam, glm::vec3 startPosition,
                                  glm::quat rotation, BaseDamageable* target,
                                  glm::vec3 targetPosition) {
    BaseProjectile::SetupConfig(unitType, damage, aoe, projectileTeam, startPosition, rotation,
                                target, targetPosition);
    SetActive();
}

void ProjectileArrow::OnUpdate(float deltaTime) {
    m_LifeTime += deltaTime;
    if (m_LifeTime > LIFE_TIME()) SetDestroy();

    const BaseDamageable* target = AttackTarget.Get();
    m_TargetPos = target ? target->CurrentWorldPos() : ForwardPos();
    const float step = SPEED() * deltaTime;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(MoveTowards(transform.Position(), m_TargetPos, step));
    if (m_TargetPos != transform.Position()) TurnTowards(m_TargetPos, step);

    // Without a target there is nothing to reach: at a low frame rate the point ahead would
    // otherwise be "reached" and the arrow gone long before its life time.
    BaseDamageable* hit = AttackTarget.Get();
    if (hit && GetDistance(m_TargetPos) < HIT_DISTANCE) {
        m_IsLiving = false;
        hit->TakeDamage(m_Damage);
        SetDestroy();
    }
}

void ProjectileArrow::TurnTowards(glm::vec3 aim, float factor) {
    Engine::Transform& transform = GetTransform();
    const glm::vec3 direction = glm::normalize(aim - transform.Position());
    // Straight up or down the usual up is no help in aiming: take one across it.
    const glm::vec3 up =
        std::abs(direction.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::quat look = glm::quatLookAtLH(direction, up);
    transform.SetRotation(glm::slerp(transform.Rotation(), look, std::clamp(factor, 0.0f, 1.0f)));
}

}  // namespace Varnel
