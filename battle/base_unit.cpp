/*
 * Runs a soldier's life as a state machine: it walks to its rally point, waits, marches or scans,
 * attacks, dies and leaves for its pool. SetupConfig loads the config and starts it, then OnUpdate
 * runs the step of the current state. A blow has two halves: SetAttack starts the clip, and the
 * clip's event calls PerformAttack, which starts the cooldown. Range tests and the navigation
 * agent share m_TargetPos, so it must be current before either is used. m_TimeCooldown serves both
 * the pause between blows and the time a body lies.
 */
#include "battle/base_unit.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/animation_name.h"
#include "battle/game_play_group.h"
#include "config/unit_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "data/game.h"
#include "engine/animation/animator.h"
#include "engine/check.h"
#include "engine/display/mesh_renderer.h"
#include "engine/game_object.h"
#include "engine/navigation/nav_agent.h"
#include "engine/random.h"
#include "engine/transform.h"

namespace Varnel {

namespace {

constexpr float kTurnBackRate = 10.0f;  // of the interpolation factor, per second
// Two unit quaternions this close are a tenth of a degree apart at most.
const float kFacingDot = std::cos(glm::radians(0.1f) / 2.0f);
constexpr float kStillSinkStep = 0.1f;        // per frame, an immobile body
constexpr float kMobileSinkStep = 0.01f;      // per frame, a mobile body once it dives
constexpr float kDiveTimeMin = 4.2f;          // seconds of body time left when it starts to sink
constexpr float kDiveTimeMax = 5.6f;          //
constexpr float kStructureRangeRatio = 0.9f;  // of the distance to the check point

bool IsDataUpgradeAllyV2(const Varnel::Game* game) {
    return game && game->isDataUpgradeAllyV2;
}

}  // namespace

// [SECTION] Virtual operations

Varnel::UnitType BaseUnit::unitType() const {
    return Varnel::UnitType::None;
}

int BaseUnit::RandomIdle() const {
    return 0;
}

int BaseUnit::RandomAttack() const {
    return Engine::Random::Shared().Range(0, 3);
}

void BaseUnit::SetupConfig(UnitTeam, const UnitConfig& config, int unitLevel, int unitMilestone,
                           glm::vec3 spawnPos, glm::vec3 rallyPos, int unitRallyIndex,
                           glm::quat rot, bool immortal, int lane) {
    OnInit();
    m_Config = &config;
    // The config holds hundredths: an attackRange of 200 becomes 2.0, and a melee soldier, whose
    // shrink minimum is 0.5, ends up between 1.0 and 2.0.
    moveSpeed = config.moveSpeed / 100.0f;
    attackSpeed = config.attackSpeed / 100.0f;
    argoRange = config.agroRange / 100.0f;
    attackRange = config.attackRange / 100.0f;
    attackAoe = config.aoe / 100.0f;
    coolDownAttack = config.cooldownAttack;
    isImmortal = immortal;
    rallyIndex = unitRallyIndex;
    milestone = unitMilestone;
    laneAttack = lane;
    m_OriginRot = rot;
    isCanMove = !immortal;
    // Needs m_Config and attackSpeed already set: the level values come from the config, and a
    // change of body writes attackSpeed to the new animator.
    SetLevelUnit(unitLevel);
    if (m_NavAgent) m_NavAgent->speed = moveSpeed;
    SetFloatAnimation(AnimationName::UNIT_ATTACK_SPEED, attackSpeed);
    // Comes after isCanMove, milestone and laneAttack, which decide whether the soldier walks or
    // scans at once.
    OnStart(spawnPos, rallyPos);
    // Soldiers of one kind stop at slightly different distances.
    const float shrinkMin = RangeShrinkMin();
    if (shrinkMin < 1.0f) attackRange *= Engine::Random::Shared().Range(shrinkMin, 1.0f);
}

void BaseUnit::OnStart(glm::vec3 spawnPos, glm::vec3 rallyPos) {
    SetShadow(true, true);
    m_OriginRallyPos = rallyPos;
    GetTransform().SetPosition(spawnPos);
    isAnimationAttack = false;
    UnitState = isCanMove ? Varnel::UnitState::Rally : Varnel::UnitState::Wait;
    SetMovement(isCanMove);
    if (!isCanMove) {
        // SetupConfig makes just the immortal soldiers immobile, and those are ready at any
        // milestone, so they pass from Wait to Scan within this call.
        StartScanTarget();
        return;
    }
    m_TargetPos = rallyPos;
    SetAgentDestination();
}

void BaseUnit::SetWait() {
    UnitState = Varnel::UnitState::Wait;
    isAnimationAttack = false;
    SetMovement(false);
}

// A zero vector stands for "nowhere to go" and leaves the soldier waiting. UpdateMarch does
// nothing until isReadyAttack is set, which an ally gets on reaching its rally point.
void BaseUnit::StartMarching() {
    if (UnitState == Varnel::UnitState::Dead || !IsALive()) return;
    isMovement = true;
    GamePlayGroup* gamePlay = GamePlay();
    m_TargetPos = gamePlay ? gamePlay->SeekTargetMarching(laneAttack) : glm::vec3(0.0f);
    if (m_TargetPos == glm::vec3(0.0f)) {
        SetWait();
        return;
    }
    UnitState = Varnel::UnitState::March;
    isAnimationAttack = false;
    SetMovement(true);
    SetAgentDestination();
}

// Readiness is worked out anew here. A soldier that is not ready keeps its state, so an enemy in
// Wait needs another call once its milestone has come.
void BaseUnit::StartScanTarget() {
    CheckCanAttack();
    if (isReadyAttack) StandAndScan();
}

// Measures to m_TargetPos, not to AttackTarget, so SetTargetPos goes first when a target may have
// moved. A distance equal to the limit counts as reached.
bool BaseUnit::IsReachDistance(float distCondition) const {
    return GetDistance(m_TargetPos) <= distCondition;
}

// The agent is enabled only while the soldier moves, and callers switch it on here before they
// send a destination. The idle variant is written before the moving flag falls, so it is in place
// when the idle clip is chosen.
void BaseUnit::SetMovement(bool isMoving) {
    if (!isMoving) SetIntAnimation(AnimationName::UNIT_RANDOM_TYPE, RandomIdle());
    isMoving_ = isMoving;
    SetBoolAnimation(AnimationName::UNIT_MOVING, isMoving);
    if (m_NavAgent) m_NavAgent->SetEnabled(isMoving);
}

// Clearing the flag lets UpdateAttack count again. The time between two blows is therefore the
// cooldown plus the part of the clip before its hit event.
void BaseUnit::PerformAttack() {
    isAnimationAttack = false;
    m_TimeCooldown = coolDownAttack;
}

// [SECTION] Per-frame state machine

void BaseUnit::OnUpdate(float deltaTime) {
    if (m_NavAgent) debugDestination = m_NavAgent->Destination();
    switch (UnitState) {
        case Varnel::UnitState::None:
            break;
        case Varnel::UnitState::Rally:
            UpdateRally();
            break;
        // This switch has no way out of Wait: StartMarching, StartScanTarget or death ends it.
        case Varnel::UnitState::Wait:
            if (isCanMove) TurnToOrigin(deltaTime);
            break;
        case Varnel::UnitState::March:
            UpdateMarch();
            break;
        case Varnel::UnitState::Scan:
            UpdateScan(deltaTime);
            break;
        case Varnel::UnitState::Attack:
            UpdateAttack(deltaTime);
            break;
        case Varnel::UnitState::Dead:
            UpdateDead(deltaTime);
            break;
    }
}

// An ally that arrives waits and asks for a check of the march, but raises no event while a zoom
// is pending. An enemy scans if its milestone is the current one, otherwise it waits.
void BaseUnit::UpdateRally() {
    if (!isCanMove || !IsReachDistance(REACH_TARGET_DISTANCE)) return;
    CheckCanAttack();
    if (unitTeam == UnitTeam::Ally) {
        SetWait();
        SetShadow(true, true);
        const GamePlayGroup* gamePlay = GamePlay();
        if (!(gamePlay && gamePlay->isWaitZoom())) {
            EventController::RaiseEvent(EventList::GamePlay::CHECK_UNIT_MARCHING);
        }
        return;
    }
    if (isReadyAttack) {
        StandAndScan();
    } else {
        SetWait();
    }
}

void BaseUnit::UpdateMarch() {
    if (!isCanMove || !isReadyAttack) return;
    if (AttackTarget) {
        ApproachTarget();
        return;
    }
    // The search runs only without a target; one that was found is kept until its reference
    // empties.
    SeekTarget();
    if (AttackTarget) {
        SetTargetPos();
        SetAgentDestination();
    } else if (unitTeam == UnitTeam::Enemy) {
        // An enemy that finds nothing goes home, while an ally walks on to m_TargetPos and scans
        // there.
        ReturnPos();
    } else if (IsReachDistance(REACH_TARGET_DISTANCE)) {
        StandAndScan();
    } else {
        SetAgentDestination();
    }
}

void BaseUnit::UpdateScan(float deltaTime) {
    if (!isReadyAttack) return;
    if (isCanMove && unitTeam == UnitTeam::Enemy) TurnToOrigin(deltaTime);
    if (AttackTarget) {
        ApproachTarget();
        return;
    }
    SeekTarget();
    if (AttackTarget) {
        if (!isCanMove) return;  // keeps it and attacks once it comes within range
        UnitState = Varnel::UnitState::March;
        isAnimationAttack = false;
        SetMovement(true);
        SetTargetPos();
        SetAgentDestination();
    } else if (!isCanMove) {
        return;
    } else if (unitTeam == UnitTeam::Ally) {
        UnitState = Varnel::UnitState::March;
        // No destination is sent here: the next UpdateMarch seeks again, then either sends one or
        // stops the soldier if m_TargetPos is already reached.
        SetMovement(true);
    } else {
        ReturnPos();
    }
}

void BaseUnit::UpdateAttack(float deltaTime) {
    if (!isReadyAttack) return;
    // Tested before the animation flag, so a target lost in mid-swing ends the swing at once
    // instead of leaving the soldier waiting for its hit event.
    if (!AttackTarget) {
        StandAndScan();
        return;
    }
    if (isAnimationAttack) return;
    m_TimeCooldown -= deltaTime;
    if (m_TimeCooldown <= 0.0f) SetAttack();
}

// An immobile body sinks from the first update, a mobile one only near the end. With 5 s left at
// 60 updates per second, 300 steps of 0.01 take it 3 units down before it is removed.
void BaseUnit::UpdateDead(float deltaTime) {
    m_TimeCooldown -= deltaTime;
    Engine::Transform& transform = GetTransform();
    if (!isCanMove) {
        transform.SetPosition(transform.Position() - glm::vec3(0.0f, kStillSinkStep, 0.0f));
    } else if (m_TimeCooldown < m_BodyStartToDiveTime) {
        transform.SetPosition(transform.Position() - glm::vec3(0.0f, kMobileSinkStep, 0.0f));
    }
    if (m_TimeCooldown <= 0.0f) SetDestroy();
}

void BaseUnit::ApproachTarget() {
    SetTargetPos();
    if (!IsReachDistance(attackRange)) return;
    UnitState = Varnel::UnitState::Attack;
    // At zero the first blow starts on the next update; only later blows wait for the cooldown.
    m_TimeCooldown = 0.0f;
    SetMovement(false);
}

void BaseUnit::StandAndScan() {
    UnitState = Varnel::UnitState::Scan;
    isAnimationAttack = false;
    SetMovement(false);
}

// Without a battlefield group the target is cleared, not kept.
void BaseUnit::SeekTarget() {
    GamePlayGroup* gamePlay = GamePlay();
    AttackTarget =
        gamePlay ? gamePlay->SeekTargetAttack(unitTeam, argoRange, CurrentWorldPos(), laneAttack)
                 : nullptr;
}

void BaseUnit::TurnToOrigin(float deltaTime) {
    const glm::quat current = CurrentQuaternion();
    // Facing it to within a tenth of a degree: further turns would only move the rotation by
    // rounding errors, every frame.
    if (std::abs(glm::dot(current, m_OriginRot)) >= kFacingDot) return;
    // A frame of 1/60 s covers about a sixth of the remaining turn. From 0.1 s on the factor is
    // held at 1, so a long frame cannot turn past the origin.
    const float t = std::clamp(kTurnBackRate * deltaTime, 0.0f, 1.0f);
    GetTransform().SetRotation(glm::slerp(current, m_OriginRot, t));
}

// [SECTION] Life and death

void BaseUnit::OnResetAll() {
    BaseDamageable::OnResetAll();
    // The animators and relays are gathered once and kept through later lives. This comes before
    // the resets below, which write to those animators.
    if (!m_IsInit) {
        for (Engine::GameObject* body : m_BodyStageObjs) {
            if (!body) continue;
            if (auto* animator = body->GetComponentInChildren<Engine::Animator>(true)) {
                m_ListMyAnim.push_back(animator);
            }
            if (auto* relay = body->GetComponentInChildren<AnimationEvent>(true)) {
                m_ListAnimationEvent.push_back(relay);
            }
        }
        m_IsInit = true;
        for (AnimationEvent* relay : m_ListAnimationEvent) {
            relay->onAnimationEvent = [this](int index) { OnHandleAnimationEvent(index); };
        }
    }
    UnitState = Varnel::UnitState::None;
    isAnimationAttack = false;
    SetMovement(false);
    ResetAnimation();
    m_OldAttackTargetID = 0;
    isReadyAttack = false;
    m_TimeCooldown = 0.0f;
    isMovement = false;
    AttackTarget.Reset();
    // No real stage is -1, so the next SetBodyStage sets up the body even if the stage is the same
    // as in the last life.
    m_OldStage = -1;
    m_OldTargetPos = glm::vec3(0.0f);
    m_BodyStartToDiveTime = Engine::Random::Shared().Range(kDiveTimeMin, kDiveTimeMax);
}

void BaseUnit::OnDead(bool isLoadData) {
    BaseDamageable::OnDead(isLoadData);
    isAnimationAttack = false;
    // From here on the counter is the time the body lies, which UpdateDead runs down.
    m_TimeCooldown = BODY_STAY_DURATION;
    UnitState = Varnel::UnitState::Dead;
    SetMovement(false);
    SetTriggerAnimation(AnimationName::UNIT_DEAD);
}

void BaseUnit::OnDestroyMe() {
    // A level reset can meet a body that is already leaving: the pool must see it go once.
    if (isDestroyed_) return;
    isDestroyed_ = true;
    BaseDamageable::OnDestroyMe();
}

void BaseUnit::OnEnable() {
    isDestroyed_ = false;
}

// The group forgets the soldier before the pool gets it. OnDestroyMe sets the mark tested here and
// OnEnable lifts it for the next life.
void BaseUnit::SetDestroy() {
    if (isDestroyed_) return;
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->RemoveSpawned(this);
    OnDestroyMe();
}

// [SECTION] Operations

void BaseUnit::SetLevelUnit(int newLevel) {
    ENGINE_CHECK(m_Config, "BaseUnit.SetLevelUnit: SetupConfig gives the soldier its config first");
    const Varnel::Game* game = Game();
    damage = GetDamage(newLevel, unitTeam, game ? game->balanceVersion : 0);
    maxHitPoint = m_Config->Hitpoint(newLevel, IsDataUpgradeAllyV2(game));
    level = newLevel;
    // A dead body keeps lying: healing it would make it a target again.
    if (!isDestroyed && UnitState != Varnel::UnitState::Dead) hitPoint = maxHitPoint;
    OnUpdateVisualStage(newLevel);
}

int BaseUnit::GetDamage(int unitLevel, UnitTeam team, int balanceVersion) const {
    ENGINE_CHECK(m_Config, "BaseUnit.GetDamage: SetupConfig gives the soldier its config first");
    const bool isV2 = IsDataUpgradeAllyV2(Game());
    if (balanceVersion == 1 && team == UnitTeam::Enemy && unitType() == Varnel::UnitType::Archer) {
        return m_Config->Hitpoint(unitLevel - 10, isV2) + 20;
    }
    return m_Config->Attack(unitLevel, isV2);
}

// The answer is stored, not followed: an enemy of milestone 3 is not ready while its lane is at 2,
// and stays so until this runs again. Without a group the current milestone counts as 0.
void BaseUnit::CheckCanAttack() {
    if (unitTeam == UnitTeam::Ally || isImmortal) {
        isReadyAttack = true;
        return;
    }
    const GamePlayGroup* gamePlay = GamePlay();
    isReadyAttack = milestone == (gamePlay ? gamePlay->curMileStone(laneAttack) : 0);
}

// Without a target both positions keep their last values, so a march can go on to where the target
// was.
void BaseUnit::SetTargetPos() {
    const BaseDamageable* target = AttackTarget.Get();
    if (!target) return;
    m_TargetPos = target->AttackPos();
    AttackTargetPosition = target->CurrentWorldPos();
}

void BaseUnit::SetAgentDestination() {
    if (!isCanMove) return;
    m_OldTargetPos = m_TargetPos;
    if (m_NavAgent) m_NavAgent->SetDestination(m_TargetPos);
}

bool BaseUnit::m_IsAllowReturn() const {
    return GetDistance(m_OriginRallyPos) >= REACH_TARGET_DISTANCE;
}

// An enemy already at its post must not go back to Rally: it would arrive at once, scan, find
// nothing and return again, restarting its idle each time.
void BaseUnit::ReturnPos() {
    if (!m_IsAllowReturn()) return;
    UnitState = Varnel::UnitState::Rally;
    isAnimationAttack = false;
    m_TargetPos = m_OriginRallyPos;
    SetMovement(true);
    SetAgentDestination();
}

void BaseUnit::SetAttack() {
    const BaseDamageable* target = AttackTarget.Get();
    if (!target) {
        isAnimationAttack = false;
        m_TimeCooldown = coolDownAttack;
        return;
    }
    isAnimationAttack = true;
    glm::vec3 facing = target->LookAtPos();
    facing.y = CurrentWorldPos().y;  // about the vertical axis only
    GetTransform().LookAt(facing);
    // The variant is set before the trigger, so the attack that starts uses this draw and not the
    // last one.
    SetIntAnimation(AnimationName::UNIT_RANDOM_TYPE, RandomAttack());
    SetTriggerAnimation(AnimationName::UNIT_ATTACK);
}

// The ID is compared so that a soldier aiming at something else keeps its target.
void BaseUnit::DestroyTarget(int id) {
    if (AttackTarget && AttackTarget->ID() == id) AttackTarget.Reset();
}

// Event 1 is the moment of the hit; other indices have no effect here.
void BaseUnit::OnHandleAnimationEvent(int index) {
    if (index == 1) PerformAttack();
}

glm::quat BaseUnit::ProjectileRotByPosition(glm::vec3 targetWorldPos) const {
    const glm::vec3 direction = targetWorldPos - CurrentWorldPos();
    // A direction of almost no length cannot be normalized, so the soldier's own rotation is used.
    if (glm::length(direction) < 1e-6f) return CurrentQuaternion();
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

void BaseUnit::SetShadow(bool, bool) {
    for (Engine::MeshRenderer* mesh : m_ListMeshMainUnit) {
        if (mesh) mesh->castShadows = true;
    }
}

// Replaces both ranges, so it belongs after SetupConfig, which would overwrite them. A check point
// 10 units away gives a search range of 10 and an attack range of 9.
void BaseUnit::SetRange(glm::vec3 checkPos) {
    argoRange = GetDistance(checkPos);
    attackRange = kStructureRangeRatio * argoRange;
}

// [SECTION] Animators

void BaseUnit::SetBoolAnimation(int id, bool value) {
    for (Engine::Animator* animator : m_ListMyAnim) {
        if (animator->GetGameObject().ActiveSelf()) animator->SetBool(id, value);
    }
}

void BaseUnit::SetIntAnimation(int id, int value) {
    for (Engine::Animator* animator : m_ListMyAnim) {
        if (animator->GetGameObject().ActiveSelf()) animator->SetInteger(id, value);
    }
}

void BaseUnit::SetFloatAnimation(int id, float value) {
    for (Engine::Animator* animator : m_ListMyAnim) {
        if (animator->GetGameObject().ActiveSelf()) animator->SetFloat(id, value);
    }
}

void BaseUnit::SetTriggerAnimation(int id) {
    for (Engine::Animator* animator : m_ListMyAnim) {
        if (animator->GetGameObject().ActiveSelf()) animator->SetTrigger(id);
    }
}

void BaseUnit::ResetTriggerAnimation(int id) {
    for (Engine::Animator* animator : m_ListMyAnim) {
        if (animator->GetGameObject().ActiveSelf()) animator->ResetTrigger(id);
    }
}

// Both triggers are withdrawn so that a death or attack left over from the last life cannot play
// in the next.
void BaseUnit::ResetAnimation() {
    SetIdleAnim();
    SetFloatAnimation(AnimationName::UNIT_ATTACK_SPEED, 1.0f);
    ResetTriggerAnimation(AnimationName::UNIT_DEAD);
    SetIntAnimation(AnimationName::UNIT_RANDOM_TYPE, 0);
    ResetTriggerAnimation(AnimationName::UNIT_ATTACK);
}

void BaseUnit::SetIdleAnim() {
    if (unitTeam != UnitTeam::Ally) return;
    const Varnel::Game* game = Game();
    SetFloatAnimation(AnimationName::UNIT_IDLE_TYPE, game && game->isIdleDanceAnim ? 1.0f : 0.0f);
}

// [SECTION] Visual stages

void BaseUnit::OnUpdateVisualStage(int unitLevel) {
    const int max = static_cast<int>(m_BodyStageObjs.size()) - 1;
    SetBodyStage(GetVisualLevel(unitLevel, max));
}

// The limits are exclusive: level 149 gives stage 2 and level 150 stage 3. With three bodies max
// is 2, so level 150 also shows stage 2. An empty list passes -1, which is raised to 0 to keep the
// clamp's bounds in order.
int BaseUnit::GetVisualLevel(int unitLevel, int max) const {
    const Varnel::Game* game = Game();
    if (!(game && game->isNewBodyStages)) return 0;
    int stage = 4;
    if (unitLevel < 20) {
        stage = 0;
    } else if (unitLevel < 50) {
        stage = 1;
    } else if (unitLevel < 150) {
        stage = 2;
    } else if (unitLevel < 300) {
        stage = 3;
    }
    return std::clamp(stage, 0, std::max(max, 0));
}

void BaseUnit::SetBodyStage(int stage) {
    // A level gained within one stage, such as 20 to 49, stops here and does not interrupt a
    // swing.
    if (stage == m_OldStage) return;
    m_OldStage = stage;
    for (size_t i = 0; i < m_BodyStageObjs.size(); ++i) {
        SetObjectActive(m_BodyStageObjs[i], static_cast<int>(i) == stage);
    }
    // The hidden body's clip would never hit: the next attack starts on the new body.
    isAnimationAttack = false;
    // A body switched on starts from its defaults.
    SetIdleAnim();
    if (m_Config) SetFloatAnimation(AnimationName::UNIT_ATTACK_SPEED, attackSpeed);
    // Uses the remembered flag, so a soldier that changes body while walking goes on walking.
    SetBoolAnimation(AnimationName::UNIT_MOVING, isMoving_);
}

}  // namespace Varnel
