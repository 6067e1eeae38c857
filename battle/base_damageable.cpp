/*
 * Keeps the hit points of soldiers and structures and decides when they die. Damage goes through
 * TakeDamage, which calls OnDead or UpdateStatus and then SaveData, while BuildingLoadData
 * restores a saved structure and ends in the same two hooks. Derived classes put their behaviour
 * into those hooks. The targeting checks read the same hit points together with lane and
 * milestone.
 */
#include "battle/base_damageable.h"

#include <algorithm>

#include "battle/game_play_group.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"

namespace Varnel {

bool BaseDamageable::IsSameLane(int lane) const {
    return laneAttack == 0 || lane == 0 || lane == laneAttack;
}

bool BaseDamageable::IsTargetable(int lane) const {
    if (unitTeam == UnitTeam::Enemy) return IsEnemyTargetMarch(lane);
    return hitPoint > 0 && IsSameLane(lane);
}

bool BaseDamageable::IsEnemyTargetMarch(int lane) const {
    if (hitPoint <= 0 || isImmortal) return false;
    // A structure at milestone 3 stays out of reach while the asking lane is at 2. Without a
    // battle group the current milestone counts as 0.
    if (CurrentMilestoneOfLane(lane) < milestone) return false;
    return IsSameLane(lane);
}

glm::vec3 BaseDamageable::AttackPos() const {
    return CurrentWorldPos() + DeltaPos();
}

glm::vec3 BaseDamageable::LookAtPos() const {
    return CurrentWorldPos();
}

void BaseDamageable::SaveData() {}

void BaseDamageable::UpdateStatus() {}

void BaseDamageable::OnDead(bool isLoadData) {
    Raise(GameEvents::UnitDead{isLoadData}, this);
}

void BaseDamageable::SetDead() {
    TakeDamage(maxHitPoint);
}

glm::vec3 BaseDamageable::DeltaPos() {
    Engine::Random& random = Engine::Random::Shared();
    const float r = random.Range(0.5f, 1.0f);
    const glm::vec3 u = random.InsideUnitSphere();
    // Height is dropped so the point stays level with the object. With r = 0.8 and u = (0.5, 0.7,
    // -0.5) the offset is (0.4, 0, -0.4).
    return r * glm::vec3(u.x, 0.0f, u.z);
}

void BaseDamageable::OnResetAll() {
    m_Tween.Kill(true);
    m_Tween = {};
    totalDamage = 0;
    isDestroyed = false;
}

void BaseDamageable::TakeDamage(int damageTaken) {
    // This guard keeps a second hit from reporting the death again.
    if (hitPoint <= 0) return;
    const int dealt = std::max(damageTaken, 0);
    hitPoint -= dealt;
    // Counts the whole hit, even the part beyond the remaining hit points: 50 damage on 30 left
    // adds 50.
    totalDamage += dealt;
    if (hitPoint <= 0) {
        hitPoint = 0;
        OnDead(false);
    } else {
        UpdateStatus();
    }
    // Saved after the hooks and after the clamp, so a killing hit stores 0.
    SaveData();
}

void BaseDamageable::BuildingLoadData(int milestoneLoaded, int levelLoaded, int hitPointLoaded,
                                      int maxHitPointLoaded, bool isDestroyedLoaded) {
    level = levelLoaded;
    milestone = milestoneLoaded;
    // A negative maximum becomes 0, because std::clamp needs its lower bound not to exceed the
    // upper one.
    maxHitPoint = std::max(maxHitPointLoaded, 0);
    hitPoint = std::clamp(hitPointLoaded, 0, maxHitPoint);
    // Judged before a structure not yet in play is made whole, so its flag is kept.
    isDestroyed = isDestroyedLoaded && hitPoint == 0;
    if (CurrentMilestoneOfLane(laneAttack) < milestone && hitPoint != maxHitPoint) {
        hitPoint = maxHitPoint;
        SaveData();
    }
    if (hitPoint == 0) {
        // Called directly, since TakeDamage would ignore an object that already has 0 hit points.
        OnDead(true);
    } else {
        UpdateStatus();
    }
}

void BaseDamageable::TweenMove(glm::vec3 lookAtPos, glm::vec3 endPos) {
    if (isBuilding) return;
    GetTransform().LookAt(lookAtPos);
    m_Tween.Kill(false);  // a new hit pushes from where the last one left it
    m_Tween = GetScene()
                  .Tweens()
                  .Move(GetGameObject(), endPos, PUSH_BACK_SECONDS)
                  .SetEase(Engine::Ease::OutCirc);
}

int BaseDamageable::CurrentMilestoneOfLane(int lane) const {
    const GamePlayGroup* gamePlay = GamePlay();
    return gamePlay ? gamePlay->curMileStone(lane) : 0;
}

}  // namespace Varnel
