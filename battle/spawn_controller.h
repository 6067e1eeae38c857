#pragma once
// The one place that creates what enters the battlefield during a level: soldiers for the
// barracks and structures, projectiles for ranged soldiers, the cannon-ball impact effect and
// the floating gold labels and the decorative soldiers. Each comes from its template's pool, is set
// up, and is entered in the battlefield group's lists. Reached as Spawn().

#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"

namespace Varnel {

class BaseEnemyBuildding;
class BaseUnit;

class SpawnController : public GameBehaviour,
                        public IController,
                        public IEventAwake,
                        public IEventListener {
public:
    static constexpr float EFFECT_LIFT = 0.2f;  // units above the landing point
    static constexpr float GOLD_RISE = 5.0f;    // units a gold label climbs
    static constexpr float GOLD_RISE_SECONDS = 1.0f;
    static constexpr float GOLD_FADE_AFTER = 0.5f;  // seconds after it shows
    static constexpr float GOLD_FADE_SECONDS = 1.0f;
    static constexpr std::string_view COIN_SPRITE = "<sprite=\"coin\" index=0>";

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // Gives every template a pool, in a fixed order; a missing one is reported once here and
    // is then never spawned.
    void BehaviourAwake() override;
    // "GamePlay.SPAWN_UNIT": sender an IBuilding, p0 a UnitSpawnData; a sender that is no
    // IBuilding stops the game once its soldier is registered. "GamePlay.RANGER_UNIT_SHOOT":
    // sender the shooting BaseUnit. "GamePlay.SPAWN_EFFECT": p0 a glm::vec3.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // A soldier of the kind under its team's group, set up with its balance row and entered in
    // listBaseControl, listSpawn and its team's damageable and unit lists. Null, with nothing
    // entered, when the kind has no template or no balance row.
    BaseUnit* SpawnUnit(UnitTeam unitTeam, UnitType unitType, int level, int milestone,
                        glm::vec3 spawnPos, glm::vec3 rallyPos, int rallyIndex, glm::quat rot,
                        bool isImmortal, int lane);
    // The immortal soldiers of a structure, one on each rally point (4 on a castle and 8 on any
    // other structure with balance versions 1 and 2), added to it and fighting around its check
    // point. A structure with fewer rally points than that gets one on each, and an error line.
    void SpawnListUnit(BaseEnemyBuildding* enemyBuilding,
                       std::span<Engine::GameObject* const> rallyPoints, glm::vec3 checkPos);
    // The soldier template of the kind from the ally catalogue for Ally, else the enemy one;
    // null for None or a missing template.
    Engine::GameObject* GetUnit(UnitType unitType, UnitTeam unitTeam) const;
    // The shot of a ranged soldier, aimed at its target's present position, or at its last
    // recorded one when it has no target any more.
    void SpawnProjectile(BaseUnit* unit);
    // cannonBallObj for Cannon, bulletObj for Sniper, arrowObj for every other kind.
    Engine::GameObject* GetProjectileTemplate(UnitType unitType) const;
    void SpawnEffect(glm::vec3 posSpawn);  // the impact effect, which removes itself
    // "+amount" and the coin at position, facing the camera; shown after delayTime seconds, it
    // rises and fades out, then goes back to its pool delayTime + 1.5 seconds from now.
    void StartGoldEffect(int amount, glm::vec3 position, float delayTime, float fontSize);
    // A decorative soldier at spawnPos under the decoration group, walking to and fro towards
    // targetPos; updated with the battle and removed at the next level start.
    void SpawnArmyDecorate(glm::vec3 spawnPos, glm::vec3 targetPos);

private:
    void OnSpawnUnit(const EventParam& param);
};

}  // namespace Varnel
