/*
 * Builds the scene, unit catalogue and balance that spawn tests run against, then wakes a spawn
 * controller over them. The constructor works in a fixed order: templates first, then the pooled
 * GameConfig that points at them, then the balance rows, then the unit groups under the battle
 * object, and last the controller. The config holds addresses of the fixture's own members, so a
 * test that changes a template list afterwards changes what is read through the config. The two
 * small helpers at the end ask the scene's template pool about clones.
 */
#include "tests/battle/spawn_fixture.h"

#include <fmt/format.h>

#include "battle/impact_effect.h"
#include "battle/melee_units.h"
#include "battle/ranger_units.h"
#include "config/game_config.h"
#include "core/pool.h"
#include "engine/scene.h"
#include "engine/template/template_pool.h"

namespace Testing {

namespace {

// Returns the address of the object it was given, so the result can go straight into a catalogue
// slot. T needs an assignable unitTeam.
template <class T>
Engine::GameObject* SoldierTemplate(Engine::GameObject& object, Varnel::UnitTeam team) {
    object.AddComponent<T>().unitTeam = team;
    return &object;
}

// All rows carry the same numbers, so a test can tell which table a soldier came from by the row
// name, not by its stats.
Varnel::UnitConfig Row(std::string name, Varnel::UnitType type,
                       Varnel::EnemyBuildingType buildingType) {
    Varnel::UnitConfig row;
    row.name = std::move(name);
    row.unitType = type;
    row.buildingType = buildingType;
    row.attack = 20;
    row.hitPoint = 100;
    row.moveSpeed = 250;
    row.attackRange = 600;
    row.agroRange = 900;
    return row;
}

}  // namespace

// The constructor names its rows through this function too, so a test that builds an expected name
// here cannot drift from the spelling in the balance.
std::string SpawnTest::RowName(std::string_view table, Varnel::UnitType type) {
    return fmt::format("{} {}", table, Varnel::EnumName(type));
}

SpawnTest::SpawnTest() {
    impactTemplate = &MakeInactive("Impact");
    impactTemplate->AddComponent<Varnel::ImpactEffect>();
    goldTemplate = &MakeInactive("GoldLabel").AddComponent<Engine::Label>();
    goldTemplate->color = {1.0f, 0.8f, 0.1f, 0.3f};
    templates.arrowObj = arrowTemplate;
    templates.bulletObj = bulletTemplate;
    templates.cannonBallObj = ballTemplate;
    templates.cannonImpactEffectObj = impactTemplate;
    templates.textGoldEffect = goldTemplate;

    const auto side = [this](Varnel::UnitTemplateConfig& catalogue, Varnel::UnitTeam team,
                             std::string_view prefix) {
        // Hands back a pointer because a lambda with a deduced return type would turn a returned
        // reference into a copy of the object.
        const auto make = [&](std::string_view kind) {
            return &MakeInactive(fmt::format("{}{}", prefix, kind));
        };
        catalogue.unitInfantryObj = SoldierTemplate<Varnel::InfantryUnit>(*make("Infantry"), team);
        catalogue.unitArcherObj = SoldierTemplate<Varnel::ArcherUnit>(*make("Archer"), team);
        catalogue.unitTankerObj = SoldierTemplate<Varnel::TankerUnit>(*make("Tanker"), team);
        catalogue.unitCannonObj = SoldierTemplate<Varnel::CannonUnit>(*make("Cannon"), team);
        // The hammer slot takes the AxeUnit class, although the object is named with "Hammer".
        catalogue.unitHammerObj = SoldierTemplate<Varnel::AxeUnit>(*make("Hammer"), team);
        catalogue.unitSniperObj = SoldierTemplate<Varnel::SniperUnit>(*make("Sniper"), team);
    };
    side(allyTemplates, Varnel::UnitTeam::Ally, "Ally");
    side(enemyTemplates, Varnel::UnitTeam::Enemy, "Enemy");

    Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    config->templateConfig = &templates;
    config->allyTemplate = &allyTemplates;
    config->enemyTemplate = &enemyTemplates;
    Varnel::BalanceConfig balance;
    balance.name = "TestBalance";
    using Varnel::EnemyBuildingType;
    // Each type gives five rows: one ally, two enemy and two for stage 1. Type alone does not
    // single out a row in the enemy tables; the building type is needed as well.
    for (Varnel::UnitType type : Varnel::kAllUnitTypes) {
        balance.allyUnitConfig.push_back(Row(RowName("ally", type), type, EnemyBuildingType::None));
        balance.enemyUnitConfig.push_back(
            Row(RowName("enemy", type), type, EnemyBuildingType::None));
        balance.enemyUnitConfig.push_back(
            Row(RowName("enemyOnTower", type), type, EnemyBuildingType::Tower));
        balance.enemyUnitConfigStage1.push_back(
            Row(RowName("enemyStage1", type), type, EnemyBuildingType::None));
        balance.enemyUnitConfigStage1.push_back(
            Row(RowName("enemyOnTowerStage1", type), type, EnemyBuildingType::Tower));
    }
    // The variant has to be in the list before SetBalanceConfig selects one. The local balance is
    // moved from here and must not be read again.
    config->listBalanceConfig.push_back(std::move(balance));
    config->SetBalanceConfig(1);

    Engine::GameObject& battle = group->GetGameObject();
    group->groupAllyUnit = &Make("Allies", &battle);
    group->groupEnemyUnit = &Make("Enemies", &battle);
    group->groupProjectile = &Make("Projectiles", &battle);
    group->groupEffect = &Make("Effects", &battle);

    // Comes last, so that the config and the groups are already in place when the controller
    // wakes.
    spawn = &Make("Spawn").AddComponent<Varnel::SpawnController>();
    spawn->LocateController();
    spawn->BehaviourAwake();
}

int SpawnTest::FreeCount(const Engine::GameObject& templateObject) {
    return scene.Templates().FreeCount(templateObject);
}

Engine::GameObject* SpawnTest::TemplateOf(const Engine::GameObject& instance) {
    return scene.Templates().TemplateOf(instance);
}

}  // namespace Testing
