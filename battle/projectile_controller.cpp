/*
 * Turns the landing of a cannon ball into damage for the side opposite the shooter. The event
 * handler unpacks the payload, and the damage step gathers everything in reach before it hurts
 * anyone, because deaths alter the list it reads from.
 */
#include "battle/projectile_controller.h"

#include <glm/geometric.hpp>

#include "battle/base_damageable.h"
#include "battle/game_play_group.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/random.h"

namespace Varnel {

namespace {

constexpr float kSameSpot = 1e-6f;  // horizontal distance without a direction to push in

}  // namespace

void ProjectileController::LocateController() {
    Controllers::Add(this);
}

bool ProjectileController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void ProjectileController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent != EventList::GamePlay::CANNON_HIT_POSITION) return;
    const auto hit = ReadEvent<GameEvents::CannonHitPosition>(param);
    OnCannonHitPosition(hit.team, hit.damage, hit.radius, hit.position);
}

void ProjectileController::OnCannonHitPosition(UnitTeam projectileUnitTeam, int damage, float aoe,
                                               glm::vec3 targetPosition) {
    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    const std::vector<BaseDamageable*>& candidates = projectileUnitTeam == UnitTeam::Enemy
                                                         ? gamePlay->listAllyDamageable
                                                         : gamePlay->listEnemyDamageable;
    hits_.clear();
    for (BaseDamageable* candidate : candidates) {
        // The test is strict: with a radius of 3 an object at distance 3 is spared.
        if (candidate->GetDistance(targetPosition) < aoe) hits_.push_back(candidate);
    }
    for (BaseDamageable* hit : hits_) {
        // Only a hit that turns a living object into a dead one pushes it; survivors and those
        // already dead get no push.
        const bool wasAlive = hit->IsALive();
        hit->TakeDamage(damage);
        if (!wasAlive || hit->IsALive()) continue;
        const glm::vec3 position = hit->CurrentWorldPos();
        const glm::vec3 towards(targetPosition.x - position.x, 0.0f, targetPosition.z - position.z);
        const float length = glm::length(towards);
        // Dividing by a length near zero would give no usable direction.
        if (length < kSameSpot) continue;
        const float push = Engine::Random::Shared().Range(PUSH_MIN, PUSH_MAX);
        // The push is level: with the impact at x 0, the fallen at x 2 and a push of 4, the goal
        // is x 6.
        hit->TweenMove(targetPosition, position - towards / length * push);
    }
}

}  // namespace Varnel
