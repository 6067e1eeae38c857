#pragma once
// A projectile in flight, fired by a ranged soldier and set up by the spawn controller. It lives
// until it hits, lands or expires; then it leaves the battlefield group's lists and goes back to
// its pool, once per life.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/base_component.h"
#include "battle/base_damageable.h"
#include "core/game_types.h"
#include "engine/object_ref.h"

namespace Engine {
class MeshRenderer;
class TrailRenderer;
}  // namespace Engine

namespace Varnel {

class BaseProjectile : public BaseComponent {
public:
    Engine::TrailRenderer* m_Trail = nullptr;  // shown or hidden with the mesh
    Engine::MeshRenderer* m_Mesh = nullptr;
    Engine::ComponentRef<BaseDamageable> AttackTarget;  // dropped when that object dies
    glm::vec3 m_TargetPosition{0.0f};                   // the target's position when fired
    UnitTeam m_ProjectileTeam = UnitTeam::None;         // of the soldier that fired it
    Varnel::UnitType m_UnitType = Varnel::UnitType::None;
    int m_Damage = 0;
    float m_Aoe = 0.0f;       // area radius of cannon balls
    bool m_IsLiving = true;   // false from the moment it hits
    float m_LifeTime = 0.0f;  // seconds since it was fired
    float m_DeadTime = 0.0f;  // seconds since it hit

    Varnel::UnitType UnitType() const { return m_UnitType; }
    int TargetID() const;  // 0 without a target

    virtual float SPEED() const;      // units per second: 20
    virtual float LIFE_TIME() const;  // seconds: 2
    virtual float DEAD_TIME() const;  // seconds: 1
    // Right after creation: enemy archers' damage varies; placed, aimed, trail cleared.
    virtual void SetupConfig(Varnel::UnitType unitType, int damage, float aoe,
                             UnitTeam projectileTeam, glm::vec3 startPosition, glm::quat rotation,
                             BaseDamageable* target, glm::vec3 targetPosition);
    // Out of listProjectile and listSpawn, then OnDestroyMe; once per life.
    virtual void SetDestroy();

    void OnResetAll() override;
    void OnDestroyMe() override;  // once per life
    void OnEnable() override;     // a new life: taken from the pool

    // The damage factor of enemy arrows for a balance version: 1, 2, 3 draw it uniformly
    // between 0.2, 0.15, 0.1 and 1.8 from the shared generator; any other gives 1.
    static float EnemyVariedDamage(int type);
    // Shows the mesh and the trail together with probability 1/2, else hides both.
    void SetActive();
    void DestroyTarget(int id);  // drops the target when it has this ID

protected:
    BaseProjectile() = default;
    BaseProjectile(const BaseProjectile&) = default;

private:
    bool isDestroyed_ = false;  // this life has ended
};

}  // namespace Varnel
