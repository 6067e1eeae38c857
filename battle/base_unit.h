#pragma once
// One soldier of either side. Created by the spawn controller, it then runs its own state
// machine every frame: it walks to its rally point, waits or marches on the enemy, looks for
// targets, attacks on its clip's hit frame, dies and sinks into the ground.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/animation_event.h"
#include "battle/base_damageable.h"
#include "core/game_types.h"
#include "engine/object_ref.h"

namespace Engine {
class Animator;
class GameObject;
class MeshRenderer;
class NavAgent;
}  // namespace Engine

namespace Varnel {

struct UnitConfig;

class BaseUnit : public BaseDamageable {
public:
    static constexpr float REACH_TARGET_DISTANCE = 0.2f;
    static constexpr float BODY_STAY_DURATION = 5.0f;  // seconds a dead body stays

    Engine::NavAgent* m_NavAgent = nullptr;                 // enabled only while moving
    std::vector<Engine::GameObject*> m_BodyStageObjs;       // one per visual stage, lowest first
    std::vector<Engine::MeshRenderer*> m_ListMeshMainUnit;  // whose shadows are switched on
    const UnitConfig* m_Config = nullptr;                   // the balance row of kind and team
    Engine::ComponentRef<BaseDamageable> AttackTarget;
    Varnel::UnitState UnitState = Varnel::UnitState::None;
    int rallyIndex = 0;
    bool isCanMove = true;  // false exactly for the immortal soldiers on structures
    bool isReadyAttack = false;
    float moveSpeed = 0.0f;              // world units per second
    float attackSpeed = 0.0f;            // factor of the attack clips
    float argoRange = 0.0f;              // where targets are sought
    float attackAoe = 0.0f;              // area radius; 0 or less: one target
    float attackRange = 0.0f;            // where it stops and attacks
    float coolDownAttack = 0.0f;         // seconds after each hit
    float m_TimeCooldown = 0.0f;         // attack pause, or what is left of a dead body's stay
    float m_BodyStartToDiveTime = 0.0f;  // a dead mobile body sinks below this time left
    int m_OldAttackTargetID = 0;
    glm::vec3 m_TargetPos{0.0f};
    glm::vec3 m_OriginRallyPos{0.0f};
    glm::vec3 AttackTargetPosition{0.0f};               // the target's position when last taken
    bool isMovement = false;                            // sent marching
    bool isAnimationAttack = false;                     // an attack clip plays and has not hit yet
    std::vector<Engine::Animator*> m_ListMyAnim;        // one per body model
    std::vector<AnimationEvent*> m_ListAnimationEvent;  // one per body model
    bool m_IsInit = false;                              // the two lists are collected
    glm::quat m_OriginRot{1.0f, 0.0f, 0.0f, 0.0f};      // the facing of a waiting soldier
    int m_OldStage = -1;                                // the body shown; -1 none
    glm::vec3 debugDestination{0.0f};
    glm::vec3 m_OldTargetPos{0.0f};

    // [SECTION] Virtual operations, in this order after those of BaseDamageable
    virtual Varnel::UnitType unitType() const;  // None
    virtual int RandomIdle() const;             // 0
    virtual int RandomAttack() const;           // 0, 1 or 2
    // Once after instantiation; the team comes from the template, the argument is not kept.
    virtual void SetupConfig(UnitTeam team, const UnitConfig& config, int level, int milestone,
                             glm::vec3 spawnPos, glm::vec3 rallyPos, int rallyIndex, glm::quat rot,
                             bool isImmortal, int lane);
    virtual void OnStart(glm::vec3 spawnPos, glm::vec3 rallyPos);  // placed and started
    virtual void SetWait();
    virtual void StartMarching();    // towards a random march target of its lane
    virtual void StartScanTarget();  // stands and looks for targets once it may fight
    virtual bool IsReachDistance(float distCondition) const;  // to m_TargetPos
    virtual void SetMovement(bool isMoving);
    virtual void PerformAttack();  // the hit, from the attack clip's event

    void OnUpdate(float deltaTime) override;  // the state machine
    void OnResetAll() override;
    void OnDead(bool isLoadData) override;
    void OnDestroyMe() override;  // once per life
    void OnEnable() override;     // a new life: taken from the pool

    // [SECTION] Operations
    void SetLevelUnit(int newLevel);  // damage, full hit points (not for a dead body), its body
    int GetDamage(int unitLevel, UnitTeam team, int balanceVersion) const;
    void CheckCanAttack();
    void SetTargetPos();
    void SetAgentDestination();
    void ReturnPos();  // back to the rally point when 0.2 or more away from it
    void SetAttack();
    void DestroyTarget(int id);  // drops the target when it has this ID
    void SetDestroy();           // out of listSpawn, then OnDestroyMe
    void OnHandleAnimationEvent(int index);
    glm::quat ProjectileRotByPosition(glm::vec3 targetWorldPos) const;
    void SetShadow(bool isDefaultOn, bool isAllowOn);
    void SetRange(glm::vec3 checkPos);  // a soldier on a structure fights around its check point

    // [SECTION] Animators: every animator of an active body model
    void SetBoolAnimation(int id, bool value);
    void SetIntAnimation(int id, int value);
    void SetFloatAnimation(int id, float value);
    void SetTriggerAnimation(int id);
    void ResetTriggerAnimation(int id);
    void ResetAnimation();
    void SetIdleAnim();

    // [SECTION] Visual stages
    void OnUpdateVisualStage(int unitLevel);
    int GetVisualLevel(int unitLevel, int max) const;
    void SetBodyStage(int stage);

protected:
    // The family's smallest factor of the random shrink of attackRange at set-up; 1: none.
    virtual float RangeShrinkMin() const { return 1.0f; }

    BaseUnit() = default;
    BaseUnit(const BaseUnit&) = default;

private:
    bool m_IsAllowReturn() const;  // 0.2 or more from the rally point
    void SeekTarget();
    void TurnToOrigin(float deltaTime);
    void StandAndScan();  // Scan, no attack under way, standing
    void ApproachTarget();
    void UpdateRally();
    void UpdateMarch();
    void UpdateScan(float deltaTime);
    void UpdateAttack(float deltaTime);
    void UpdateDead(float deltaTime);

    bool isDestroyed_ = false;  // this life has ended
    bool isMoving_ = false;     // the last SetMovement, for a body model switched on later
};

}  // namespace Varnel
