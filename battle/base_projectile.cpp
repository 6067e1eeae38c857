/*
 * Fills in a shot, supplies the default speed and times, and ends each life of a projectile at
 * most once. A life begins in OnEnable, which lifts the destroyed mark; SetupConfig then resets
 * the state and enters the values of the shot. It ends in SetDestroy, which takes the projectile
 * off the battlefield group first and then lets OnDestroyMe set the mark.
 */
#include "battle/base_projectile.h"

#include "battle/game_play_group.h"
#include "data/game.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/trail_renderer.h"
#include "engine/random.h"
#include "engine/transform.h"

namespace Varnel {

namespace {

constexpr float kVariedDamageHigh = 1.8f;

}  // namespace

int BaseProjectile::TargetID() const {
    const BaseDamageable* target = AttackTarget.Get();
    return target ? target->ID() : 0;
}

float BaseProjectile::SPEED() const {
    return 20.0f;
}

float BaseProjectile::LIFE_TIME() const {
    return 2.0f;
}

float BaseProjectile::DEAD_TIME() const {
    return 1.0f;
}

void BaseProjectile::SetupConfig(Varnel::UnitType unitType, int damage, float aoe,
                                 UnitTeam projectileTeam, glm::vec3 startPosition,
                                 glm::quat rotation, BaseDamageable* target,
                                 glm::vec3 targetPosition) {
    // Has to come first: it zeroes the damage, area, target and team that the lines below fill in.
    OnResetAll();
    m_Damage = damage;
    if (unitType == Varnel::UnitType::Archer && projectileTeam == UnitTeam::Enemy) {
        const Varnel::Game* game = Game();
        const int version = game ? game->enemyVariedDamageVersion : 0;
        // The product is cut to a whole number: 10 damage at a factor of 0.55 gives 5.
        m_Damage = static_cast<int>(EnemyVariedDamage(version) * static_cast<float>(damage));
    }
    m_Aoe = aoe;
    GetTransform().SetPosition(startPosition);
    GetTransform().SetRotation(rotation);
    // Cleared after the move, so that no streak runs from the old place to the new one.
    if (m_Trail) m_Trail->Clear();
    AttackTarget = target;
    m_TargetPosition = targetPosition;
    m_ProjectileTeam = projectileTeam;
    m_UnitType = unitType;
}

// The mark is tested before the group is touched, so a second call in one life removes nothing.
void BaseProjectile::SetDestroy() {
    if (isDestroyed_) return;
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->RemoveProjectile(this);
    OnDestroyMe();
}

void BaseProjectile::OnResetAll() {
    BaseComponent::OnResetAll();
    m_LifeTime = 0.0f;
    m_DeadTime = 0.0f;
    m_Damage = 0;
    m_Aoe = 0.0f;
    m_IsLiving = true;
    AttackTarget.Reset();
    m_TargetPosition = glm::vec3(0.0f);
    m_ProjectileTeam = UnitTeam::None;
    m_UnitType = Varnel::UnitType::None;
}

void BaseProjectile::OnDestroyMe() {
    // An arrow can expire and hit in one update, and a level reset can meet one that is
    // already leaving: the pool and the lists must see it go once.
    if (isDestroyed_) return;
    isDestroyed_ = true;
    BaseComponent::OnDestroyMe();
}

void BaseProjectile::OnEnable() {
    isDestroyed_ = false;
}

float BaseProjectile::EnemyVariedDamage(int type) {
    float low = 0.0f;
    switch (type) {
        case 1:
            low = 0.2f;
            break;
        case 2:
            low = 0.15f;
            break;
        case 3:
            low = 0.1f;
            break;
        default:
            return 1.0f;
    }
    // Version 1 with a draw of 0.5 gives 0.2 + 1.6 * 0.5 = 1.0.
    const float t = Engine::Random::Shared().Value();
    return low + (kVariedDamageHigh - low) * t;
}

void BaseProjectile::SetActive() {
    const bool isShown = Engine::Random::Shared().Range(0, 2) == 0;
    if (m_Mesh) m_Mesh->enabled = isShown;
    if (m_Trail) m_Trail->enabled = isShown;
}

void BaseProjectile::DestroyTarget(int id) {
    if (AttackTarget && AttackTarget->ID() == id) AttackTarget.Reset();
}

}  // namespace Varnel
