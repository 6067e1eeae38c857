#pragma once
// A cannon ball: it flies on a fixed arc to where its target stood when fired, speeding up on
// the way, and on landing asks for its impact effect and for the area damage around the point.

#include <array>

#include <glm/vec3.hpp>

#include "battle/base_projectile.h"
#include "engine/tween/tween.h"

namespace Varnel {

class ProjectileCannonBall : public BaseProjectile {
public:
    static constexpr float FLIGHT_SPEED = 30.0f;  // units of straight distance per second
    static constexpr float ARC_HEIGHT = 5.0f;     // above the middle height
    static constexpr float HIGH_SHOT = 1.0f;      // a drop beyond this keeps the start height

    Engine::Tween m_Tween;              // the flight
    std::array<glm::vec3, 3> m_Path{};  // start, top of the arc, landing point

    // The common set-up, then the flight; a ball fired at its own spot lands at the first
    // tween step.
    void SetupConfig(Varnel::UnitType unitType, int damage, float aoe, UnitTeam projectileTeam,
                     glm::vec3 startPosition, glm::quat rotation, BaseDamageable* target,
                     glm::vec3 targetPosition) override;
    // Drops a running flight without landing: a reset hurts nobody.
    void OnResetAll() override;

    // The flight's easing: the square of the elapsed fraction; 1 for an empty flight.
    static float FlightEase(float elapsed, float duration);

private:
    void Land();  // "GamePlay.SPAWN_EFFECT", "GamePlay.CANNON_HIT_POSITION", then SetDestroy
};

}  // namespace Varnel
