#pragma once
// Applies the area damage of landing cannon balls: every object of the other side strictly
// within the radius of the impact takes the damage, and those it kills are pushed away.

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "engine/tween/ease.h"

namespace Varnel {

class BaseDamageable;

class ProjectileController : public GameBehaviour, public IController, public IEventListener {
public:
    static constexpr float PUSH_MIN = 3.0f;  // units, drawn uniformly up to PUSH_MAX
    static constexpr float PUSH_MAX = 7.0f;

    Engine::Ease cannonBallEase = Engine::Ease::Linear;  // an editor setting nothing reads

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // "GamePlay.CANNON_HIT_POSITION": p0 the shooter's side, p1 damage, p2 radius, p3 point.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // An Enemy ball hurts the ally list, any other the enemy list; the killed ones are pushed
    // 3 to 7 units away from the point, unless they stand on it.
    void OnCannonHitPosition(UnitTeam projectileUnitTeam, int damage, float aoe,
                             glm::vec3 targetPosition);

private:
    std::vector<BaseDamageable*> hits_;  // the snapshot of one impact: deaths shrink the lists
};

}  // namespace Varnel
