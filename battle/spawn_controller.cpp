/*
 * Answers spawn requests by cloning templates, configuring the clones and handing them to the
 * battlefield group. At wake-up the templates are prepared; afterwards events bring in soldiers,
 * shots and impact effects, while garrisons, gold labels and decorative soldiers are asked for by
 * direct calls. The spawners check the group and the template before cloning and return quietly
 * when one is absent, so an incomplete catalogue costs the missing objects and not the battle.
 */
#include "battle/spawn_controller.h"

#include <fmt/format.h>

#include "base/army_decorate.h"
#include "base/decorate_group.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "battle/i_building.h"
#include "battle/impact_effect.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "config/unit_template_config.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "core/unit_spawn_data.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/label.h"

namespace Varnel {

namespace {

// Instances made at wake-up, so that the first shots of a level take from a warm pool.
constexpr int kArrowPool = 24;
constexpr int kBulletPool = 8;
constexpr int kCannonBallPool = 8;
constexpr int kImpactEffectPool = 4;
constexpr int kGoldLabelPool = 8;

constexpr int kCastleSoldiersOld = 4;  // on a castle, balance versions 1 and 2
constexpr int kTowerSoldiersOld = 8;   // on any other structure, balance versions 1 and 2

constexpr glm::vec3 kShotLift{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kGoldFacing{50.0f, -145.0f, 0.0f};  // Euler degrees, towards the camera

// A missing template is reported here; the spawners later test for null and do nothing, without
// another warning.
void Prepare(std::string_view name, Engine::GameObject* templateObject, int initNumber = 0) {
    if (!templateObject) {
        Engine::Debug::LogWarning(
            fmt::format("SpawnController: no template '{}'; it is not spawned", name));
        return;
    }
    TemplateHelper::SetUpTemplate(templateObject, initNumber);
}

void PrepareSoldiers(std::string_view side, const UnitTemplateConfig* catalogue) {
    if (!catalogue) {
        Engine::Debug::LogWarning(fmt::format(
            "SpawnController: no {} soldier catalogue; no {} soldier is spawned", side, side));
        return;
    }
    // The names travel with the pointers so that the warning can tell which template of which side
    // is absent.
    const std::pair<std::string_view, Engine::GameObject*> soldiers[] = {
        {"unitInfantryObj", catalogue->unitInfantryObj},
        {"unitArcherObj", catalogue->unitArcherObj},
        {"unitTankerObj", catalogue->unitTankerObj},
        {"unitCannonObj", catalogue->unitCannonObj},
        {"unitHammerObj", catalogue->unitHammerObj},
        {"unitSniperObj", catalogue->unitSniperObj},
    };
    for (const auto& [name, templateObject] : soldiers) {
        Prepare(fmt::format("{} {}", side, name), templateObject);
    }
}

}  // namespace

// Found through the registry, so it depends on LocateController having added the controller.
SpawnController* GameBehaviour::Spawn() const {
    return Controllers::Get<SpawnController>();
}

void SpawnController::LocateController() {
    Controllers::Add(this);
}

bool SpawnController::IsActive() {
    return GetGameObject().ActiveSelf();
}

// Soldiers come first and from their own catalogues, so they are still prepared when the general
// template catalogue is missing and the method returns early.
void SpawnController::BehaviourAwake() {
    PrepareSoldiers("ally", AllyTemplate());
    PrepareSoldiers("enemy", EnemyTemplate());
    const TemplateConfig* templates = Template();
    if (!templates) {
        Engine::Debug::LogWarning(
            "SpawnController: no template catalogue; no projectile, effect or label is spawned");
        return;
    }
    Prepare("arrowObj", templates->arrowObj, kArrowPool);
    Prepare("cannonBallObj", templates->cannonBallObj, kCannonBallPool);
    Prepare("bulletObj", templates->bulletObj, kBulletPool);
    for (size_t i = 0; i < templates->listStages.size(); ++i) {
        Prepare(fmt::format("listStages[{}]", i), templates->listStages[i]);
    }
    Prepare("UnitUpgradeUIObj", templates->UnitUpgradeUIObj);
    Prepare("unitChooseSpawnObj", templates->unitChooseSpawnObj);
    Prepare("cannonImpactEffectObj", templates->cannonImpactEffectObj, kImpactEffectPool);
    // The catalogue holds the label component, not its object, so the null test must come before
    // GetGameObject is called.
    Prepare("textGoldEffect",
            templates->textGoldEffect ? &templates->textGoldEffect->GetGameObject() : nullptr,
            kGoldLabelPool);
    Prepare("armyDecorateObj", templates->armyDecorateObj);
}

void SpawnController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent == EventList::GamePlay::SPAWN_UNIT) {
        OnSpawnUnit(param);
    } else if (gameEvent == EventList::GamePlay::RANGER_UNIT_SHOOT) {
        SpawnProjectile(SenderOf<GameEvents::RangerUnitShoot>(param));
    } else if (gameEvent == EventList::GamePlay::SPAWN_EFFECT) {
        SpawnEffect(ReadEvent<GameEvents::SpawnEffect>(param).position);
    }
}

void SpawnController::OnSpawnUnit(const EventParam& param) {
    const UnitSpawnData data = ReadEvent<GameEvents::SpawnUnit>(param).data;
    BaseUnit* unit =
        SpawnUnit(data.team, data.type, data.level, data.milestone, data.spawnPos, data.rallyPos,
                  data.rallyIndex, data.rot, data.isImmortal, data.lane);
    // Cast here, not SenderOf, so that a sender of another class stops with the message below.
    auto* building = dynamic_cast<GameEvents::SpawnUnit::Sender*>(param.sender);
    // The check stands outside the test for a unit, so a wrong sender stops here even when no
    // soldier was made.
    ENGINE_CHECK(building,
                 "GamePlay.SPAWN_UNIT: the sender must be an IBuilding (a barrack or a structure)");
    // When the spawn fails the building hears nothing; a skirmish building then still has that
    // slot empty and asks again at its next refill.
    if (unit) building->AddUnit(unit);
}

BaseUnit* SpawnController::SpawnUnit(UnitTeam unitTeam, UnitType unitType, int level, int milestone,
                                     glm::vec3 spawnPos, glm::vec3 rallyPos, int rallyIndex,
                                     glm::quat rot, bool isImmortal, int lane) {
    GamePlayGroup* gamePlay = GamePlay();
    Engine::GameObject* templateObject = GetUnit(unitType, unitTeam);
    if (!gamePlay || !templateObject) return nullptr;
    const bool isAlly = unitTeam == UnitTeam::Ally;
    // The lookup logs a missing row.
    const UnitConfig* config =
        Config()->GetUnitConfig(unitType, isAlly, isImmortal, PlayerData()->level);
    // The balance row depends on the player's level, while the soldier's own level goes separately
    // into SetupConfig. Leaving before the clone means there is no object to give back.
    if (!config) return nullptr;
    Engine::GameObject* object = TemplateHelper::Clone(
        templateObject, isAlly ? gamePlay->groupAllyUnit : gamePlay->groupEnemyUnit);
    auto* unit = object->GetComponent<BaseUnit>();
    if (!unit) {
        Engine::Debug::LogError(fmt::format(
            "SpawnController: the soldier template '{}' carries no unit", templateObject->Name()));
        TemplateHelper::Destroy(object);
        return nullptr;
    }
    unit->SetupConfig(unitTeam, *config, level, milestone, spawnPos, rallyPos, rallyIndex, rot,
                      isImmortal, lane);
    // Join comes after SetupConfig so that the group receives a soldier whose side and kind are
    // already set.
    gamePlay->Join(unit);
    return unit;
}

// Garrisons a structure with enemy soldiers spawned as immortal, at most one for each rally point.
// Each starts on its point with no way to walk, since spawn and rally position are the same.
void SpawnController::SpawnListUnit(BaseEnemyBuildding* enemyBuilding,
                                    std::span<Engine::GameObject* const> rallyPoints,
                                    glm::vec3 checkPos) {
    if (!enemyBuilding) return;
    size_t count = rallyPoints.size();
    const Varnel::Game* game = Game();
    // Versions 1 and 2 fix the number by structure: a castle with 6 points gets 4 soldiers, and a
    // tower with 5 points wants 8, logs an error and gets 5. Other versions, or no game data, use
    // the full list of points.
    if (game && (game->balanceVersion == 1 || game->balanceVersion == 2)) {
        const bool isCastle = enemyBuilding->structureType == EnemyBuildingType::Castle;
        count = isCastle ? kCastleSoldiersOld : kTowerSoldiersOld;
        if (count > rallyPoints.size()) {
            Engine::Debug::LogError(fmt::format(
                "SpawnController.SpawnListUnit: '{}' has {} rally points for {} soldiers",
                enemyBuilding->GetGameObject().Name(), rallyPoints.size(), count));
            count = rallyPoints.size();
        }
    }
    for (size_t r = 0; r < count; ++r) {
        // An empty point is skipped without moving the rest up, so r still names the soldier's own
        // point.
        if (!rallyPoints[r]) continue;
        const glm::vec3 p = rallyPoints[r]->GetTransform().Position();
        BaseUnit* soldier =
            SpawnUnit(UnitTeam::Enemy, enemyBuilding->unitSpawnType, enemyBuilding->level,
                      enemyBuilding->milestone, p, p, static_cast<int>(r),
                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, enemyBuilding->laneAttack);
        if (!soldier) continue;
        enemyBuilding->AddUnit(soldier);
        soldier->SetRange(checkPos);
    }
}

// A side other than Ally reads the enemy catalogue. A null result covers a missing catalogue, an
// unset template and None alike, and SpawnUnit takes it as nothing to spawn.
Engine::GameObject* SpawnController::GetUnit(UnitType unitType, UnitTeam unitTeam) const {
    const UnitTemplateConfig* catalogue =
        unitTeam == UnitTeam::Ally ? AllyTemplate() : EnemyTemplate();
    if (!catalogue) return nullptr;
    switch (unitType) {
        case UnitType::Infantry:
            return catalogue->unitInfantryObj;
        case UnitType::Archer:
            return catalogue->unitArcherObj;
        case UnitType::Tanker:
            return catalogue->unitTankerObj;
        case UnitType::Cannon:
            return catalogue->unitCannonObj;
        case UnitType::Hammer:
            return catalogue->unitHammerObj;
        case UnitType::Sniper:
            return catalogue->unitSniperObj;
        // Listed instead of a default, so that a compiler can warn when a new kind has no case.
        case UnitType::None:
            break;
    }
    return nullptr;
}

// Builds the shot from the shooter's present state: its kind picks the template, and damage,
// radius and side are passed by value, so later changes to the shooter do not alter a shot in
// flight.
void SpawnController::SpawnProjectile(BaseUnit* unit) {
    GamePlayGroup* gamePlay = GamePlay();
    if (!unit || !gamePlay) return;
    Engine::GameObject* templateObject = GetProjectileTemplate(unit->unitType());
    if (!templateObject) return;
    Engine::GameObject* object = TemplateHelper::Clone(templateObject, gamePlay->groupProjectile);
    auto* projectile = object->GetComponent<BaseProjectile>();
    if (!projectile) {
        Engine::Debug::LogError(
            fmt::format("SpawnController: the projectile template '{}' carries no projectile",
                        templateObject->Name()));
        TemplateHelper::Destroy(object);
        return;
    }
    // One unit ahead and one up: a shooter at (0, 0, 0) facing (0, 0, 1) fires from (0, 1, 1).
    const glm::vec3 startPosition =
        unit->CurrentWorldPos() + unit->Transform().Forward() + kShotLift;
    BaseDamageable* target = unit->AttackTarget.Get();
    // The position is refreshed before the rotation is computed from it. Without a target the last
    // stored position stands, so the shot still has a point to aim at.
    if (target) unit->AttackTargetPosition = target->CurrentWorldPos();
    const glm::quat rotation = unit->ProjectileRotByPosition(unit->AttackTargetPosition);
    // Both target and point are passed because the projectiles differ: an arrow homes on the
    // target, a cannon ball flies to the point.
    projectile->SetupConfig(unit->unitType(), unit->damage, unit->attackAoe, unit->unitTeam,
                            startPosition, rotation, target, unit->AttackTargetPosition);
    gamePlay->AddProjectile(projectile);
}

// Unlike GetUnit this has a default: a kind other than Cannon and Sniper shoots arrows.
Engine::GameObject* SpawnController::GetProjectileTemplate(UnitType unitType) const {
    const TemplateConfig* templates = Template();
    if (!templates) return nullptr;
    switch (unitType) {
        case UnitType::Cannon:
            return templates->cannonBallObj;
        case UnitType::Sniper:
            return templates->bulletObj;
        default:
            return templates->arrowObj;
    }
}

// No damage is dealt here; a landing cannon ball raises a separate event for that.
void SpawnController::SpawnEffect(glm::vec3 posSpawn) {
    GamePlayGroup* gamePlay = GamePlay();
    const TemplateConfig* templates = Template();
    if (!gamePlay || !templates || !templates->cannonImpactEffectObj) return;
    Engine::GameObject* object =
        TemplateHelper::Clone(templates->cannonImpactEffectObj, gamePlay->groupEffect);
    auto* effect = object->GetComponent<ImpactEffect>();
    if (!effect) {
        Engine::Debug::LogError(
            fmt::format("SpawnController: the impact template '{}' carries no "
                        "ImpactEffect",
                        templates->cannonImpactEffectObj->Name()));
        TemplateHelper::Destroy(object);
        return;
    }
    object->GetTransform().SetPosition(posSpawn + glm::vec3(0.0f, EFFECT_LIFT, 0.0f));
    effect->SetDestroy();
}

void SpawnController::StartGoldEffect(int amount, glm::vec3 position, float delayTime,
                                      float fontSize) {
    GamePlayGroup* gamePlay = GamePlay();
    const TemplateConfig* templates = Template();
    if (!gamePlay || !templates || !templates->textGoldEffect) return;
    Engine::GameObject* object =
        TemplateHelper::Clone(&templates->textGoldEffect->GetGameObject(), gamePlay->groupEffect);
    auto* label = object->GetComponent<Engine::Label>();
    // Hidden until the sequence shows it, so that nothing is visible during delayTime.
    SetObjectActive(object, false);
    // The fade below ends at 0, so a label that is used again would start invisible without this.
    label->color.w = 1.0f;
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(kGoldFacing);
    // An amount of 25 reads +25 followed by the coin sprite.
    label->SetText(fmt::format("+{0}{1}", amount, COIN_SPRITE));
    label->fontSize = fontSize;

    Engine::TweenSystem& tweens = GetScene().Tweens();
    const glm::vec3 risen = position + glm::vec3(0.0f, GOLD_RISE, 0.0f);
    // Inserted times count from the start of the sequence: with a delay of 1 the label appears and
    // starts to rise at 1, and fades from 1 + GOLD_FADE_AFTER. The appended callback comes after
    // the tweens, so the object is given back only when both have ended.
    tweens.CreateSequence()
        .InsertCallback(delayTime, [object] { SetObjectActive(object, true); })
        .Insert(delayTime, tweens.Move(*object, risen, GOLD_RISE_SECONDS))
        .Insert(delayTime + GOLD_FADE_AFTER, tweens.Fade(*label, 0.0f, GOLD_FADE_SECONDS))
        .AppendCallback([object] { TemplateHelper::Destroy(object); })
        .SetLink(*object);
}

void SpawnController::SpawnArmyDecorate(glm::vec3 spawnPos, glm::vec3 targetPos) {
    GamePlayGroup* gamePlay = GamePlay();
    const TemplateConfig* templates = Template();
    if (!gamePlay || !templates || !templates->armyDecorateObj) return;
    Engine::GameObject* object = TemplateHelper::Clone(
        templates->armyDecorateObj, Pool::Get<DecorateGroup>()->transArmyDecorate);
    auto* decorate = object->GetComponent<ArmyDecorate>();
    if (!decorate) {
        Engine::Debug::LogError(
            fmt::format("SpawnController: the decorative soldier '{}' carries no ArmyDecorate",
                        templates->armyDecorateObj->Name()));
        TemplateHelper::Destroy(object);
        return;
    }
    object->GetTransform().SetPosition(spawnPos);
    decorate->Setup(spawnPos, targetPos);
    // Handed over after Setup, just as soldiers and shots reach the group already configured.
    gamePlay->AddSpawned(decorate);
}

}  // namespace Varnel
