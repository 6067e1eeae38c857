#pragma once
// A battlefield object that can be hit: hit points, level, team, lane and milestone. It applies
// damage, reports its death once with "GamePlay.UNIT_DEAD", and answers whether a soldier of a
// lane may attack it now or march towards it.

#include <glm/vec3.hpp>

#include "battle/base_component.h"
#include "core/game_types.h"
#include "engine/tween/tween.h"

namespace Varnel {

class BaseDamageable : public BaseComponent {
public:
    static constexpr float PUSH_BACK_SECONDS = 1.7f;

    int damage = 0;       // of one attack
    int hitPoint = 0;     // never below 0
    int maxHitPoint = 0;  //
    int totalDamage = 0;  // taken since a structure last showed its damage number
    int level = 0;
    int milestone = 0;  // where a structure stands; the milestone of an enemy soldier's barrack
    bool isDestroyed = false;
    bool isImmortal = false;  // never a march target, gives no coins
    bool isBuilding = false;  // never pushed back
    UnitTeam unitTeam = UnitTeam::None;
    int laneAttack = 0;     // 0: every lane
    Engine::Tween m_Tween;  // the running push-back

    bool IsALive() const { return hitPoint > 0; }
    bool IsSameLane(int lane) const;  // own lane 0, asked lane 0, or the same lane
    // May a soldier of the lane attack it now: enemies as for marching; others alive and in lane.
    bool IsTargetable(int lane) const;
    // Alive, mortal, not beyond the asking lane's current milestone, and lane-compatible.
    bool IsEnemyTargetMarch(int lane) const;

    // A new random point near the world position on every read.
    virtual glm::vec3 AttackPos() const;
    virtual glm::vec3 LookAtPos() const;  // the world position
    virtual void SaveData();
    virtual void UpdateStatus();
    // Raises "GamePlay.UNIT_DEAD" with this object and p0 the boxed isLoadData.
    virtual void OnDead(bool isLoadData);
    virtual void SetDead();  // a hit of the whole maximum: dies at once when still alive

    // r·(u.x, 0, u.z): r uniform in [0.5, 1], u uniform in the unit ball, from the shared
    // generator.
    static glm::vec3 DeltaPos();

    void OnResetAll() override;  // completes the push-back; clears the damage and destroyed flag
    // One hit; a dead object ignores it, and a negative damage heals nothing.
    void TakeDamage(int damage);
    // A structure from its save record, hit points clamped to [0, maxHitPoint]; the destroyed
    // flag holds only when they are 0; then one not yet in play is made whole; one without hit
    // points dies with isLoadData set.
    void BuildingLoadData(int milestone, int level, int hitPoint, int maxHitPoint,
                          bool isDestroyed);
    // The push-back of a cannon hit: turns to lookAtPos and slides to endPos. Buildings stay.
    void TweenMove(glm::vec3 lookAtPos, glm::vec3 endPos);

protected:
    BaseDamageable() = default;
    BaseDamageable(const BaseDamageable&) = default;

private:
    int CurrentMilestoneOfLane(int lane) const;
};

}  // namespace Varnel
