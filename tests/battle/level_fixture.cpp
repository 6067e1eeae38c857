/*
 * Builds the scene in which the level flow is tested. A stage is formatted as JSON and loaded as a
 * template together with the coin effect, the pooled configs get small tables, and the scene
 * objects are made and wired to one another. The constructor leaves everything prepared; the
 * helpers then switch the scene on, run frames and find structures of the live stage. Component
 * types are registered before any template is loaded, and configs are filled before the scene
 * starts.
 */
#include "tests/battle/level_fixture.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/ally_controller.h"
#include "base/base_components.h"
#include "battle/battle_components.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "core/core_components.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "engine/template/engine_components.h"
#include "engine/ui/canvas_group.h"
#include "services/ads/ads_controller.h"
#include "services/controller/services_controller.h"
#include "tests/support/battle_events.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/source_tree.h"
#include "tests/support/test_services.h"
#include "ui/popup_unlock_unit.h"
#include "ui/ui_components.h"
#include "ui/ui_controller.h"
#include "ui/unit_unlock.h"

namespace Testing {

namespace {

// Formats one structure with its child objects. Doubled braces come out as literal ones, and
// argument 7 is the path from the stage root, so T0 refers to its own children as Base/T0/Intact,
// Base/T0/Hit and so on. Those references have to match the child names at the end of the text.
// The hit collider starts disabled, and the prompt and the destruction effect start inactive.
std::string StructureJson(std::string_view name, std::string_view type, std::string_view kind,
                          int lane, int gateIndex, float x, float z) {
    return fmt::format(R"({{
      "name": "{0}", "transform": {{ "position": [{5}, 0, {6}] }},
      "components": [
        {{ "type": "{1}", "unitTeam": "Enemy", "isBuilding": true, "laneAttack": {3},
           "gateIndex": {4}, "structureType": "{2}",
           "m_DestructionState": ["{7}/Intact", "{7}/Damaged", "{7}/LastHit", "{7}/Ruins"],
           "m_TransCheckPoint": "{7}/Check", "m_AttackCollider": "{7}/Hit",
           "m_ClickCollider": "{7}", "lastHitPrompt": "{7}/Prompt", "m_PsDestroy": "{7}/Boom" }},
        {{ "type": "BoxCollider", "center": [0, 2, 0], "size": [3, 4, 3] }} ],
      "children": [
        {{ "name": "Intact" }}, {{ "name": "Damaged" }}, {{ "name": "LastHit" }},
        {{ "name": "Ruins" }}, {{ "name": "Check" }},
        {{ "name": "Hit", "components": [ {{ "type": "BoxCollider", "enabled": false }} ] }},
        {{ "name": "Prompt", "active": false }}, {{ "name": "Boom", "active": false }} ]
    }})",
                       name, type, kind, lane, gateIndex, x, z, fmt::format("Base/{}", name));
}

std::string StageJson() {
    // Lane 1 towers stand at x -4 and the lane 2 tower at x 4, while z grows with the milestone:
    // 6, 12, 18, 24. Towers carry gateIndex -1, the gate 1 and the castle 2.
    const std::string structures =
        fmt::format("{},{},{},{},{}", StructureJson("T0", "EnemyTower", "Tower", 1, -1, -4, 6),
                    StructureJson("T1", "EnemyTower", "Tower", 1, -1, -4, 12),
                    StructureJson("T2", "EnemyTower", "Tower", 2, -1, 4, 12),
                    StructureJson("Gate", "EnemyGate", "Gate", 1, 1, 0, 18),
                    StructureJson("Castle", "EnemyCastle", "Castle", 0, 2, 0, 24));
    // The structures go in as an argument, so their braces are not parsed a second time. The names
    // in both path lists must match those given to StructureJson, and each structure belongs to
    // exactly one milestone.
    return fmt::format(R"({{
      "name": "TestStage",
      "components": [ {{ "type": "StageComponent", "m_BaseControl": "Base",
        "listMilestone": [["Base/T0"], ["Base/T1", "Base/T2"], ["Base/Gate"], ["Base/Castle"]],
        "m_ListBaseComp": ["Base/T0", "Base/T1", "Base/T2", "Base/Gate", "Base/Castle"] }} ],
      "children": [ {{ "name": "Base", "children": [{}] }} ]
    }})",
                       structures);
}

// The one row put into both enemy lists below. Towers, gate and castle have no rows of their own,
// hence the building type All.
Varnel::UnitConfig StructureRow() {
    Varnel::UnitConfig row;
    row.name = "structure";
    row.unitType = Varnel::UnitType::None;
    row.buildingType = Varnel::EnemyBuildingType::All;
    row.hitPoint = 1000;
    return row;
}

}  // namespace

// Counts exact matches of the whole event name and gives 0 for an event that was not raised.
int EventRecorder::Count(std::string_view name) const {
    return static_cast<int>(std::ranges::count(names, name));
}

LevelTest::LevelTest() {
    // Registration comes first because the templates loaded below name their components by type,
    // such as EnemyTower or BoxCollider.
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBattleComponents();
    Varnel::RegisterBaseComponents();
    Varnel::RegisterUiComponents();
    const Engine::TemplateLoadResult stageLoaded =
        library.LoadText("stages/test", StageJson(), "stages/test.json");
    // The message is evaluated only when the check fails, and then the list has a first entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(stageLoaded.errors.empty()) << stageLoaded.errors.front();
    const Engine::TemplateLoadResult coinLoaded = library.LoadFile(
        "effects/coin_drop", SourceTree() / "content/templates/effects/coin_drop.json");
    EXPECT_TRUE(coinLoaded.errors.empty()) << coinLoaded.errors.front();
    templates.listStages = {stageLoaded.root};
    templates.coinDropEffect = coinLoaded.root;

    Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    // The pooled config keeps a pointer to a member of this fixture, so it is valid only as long
    // as the fixture lives.
    config->templateConfig = &templates;
    Varnel::BalanceConfig balance;
    balance.name = "LevelBalance";
    balance.enemyUnitConfig.push_back(StructureRow());
    balance.enemyUnitConfigStage1.push_back(StructureRow());
    config->listBalanceConfig.push_back(std::move(balance));
    // The version is selected after the row is pushed, so that it has an entry to pick. The offset
    // and coin tables below follow the same order.
    config->SetBalanceConfig(1);
    Varnel::EnemyBuildingLevelOffset offsets;
    offsets.listEnemyBuildingLevelOffset1 = {0, 1, 2, 3, 4, 5};
    offsets.listEnemyBuildingLevelOffset2 = {0, 1, 2};
    offsets.enemyBuildingLevelOffset = 1;
    config->listEnemyBuildingOffsetConfig.push_back(offsets);
    config->SetEnemyBuildingOffsetConfig(1);
    Varnel::UnitCoinDropConfig drops;
    // Only the enemy gate and castle get a row. Towers have none, and the ally table is a single
    // empty entry, there for the selection of version 1 on both sides.
    drops.listData.push_back(
        {Varnel::UnitTeam::Enemy, Varnel::EnemyBuildingType::Gate, 1.0f, 2, 1.0f});
    drops.listData.push_back(
        {Varnel::UnitTeam::Enemy, Varnel::EnemyBuildingType::Castle, 1.0f, 3, 1.0f});
    config->listEnemyDropCoinConfig.push_back(drops);
    config->listAllyDropCoinConfig.push_back({});
    config->SetDropCoinConfig(1, 1);
    config->listCameraData = {{}};

    game = Varnel::Pool::Get<Varnel::Game>();
    player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    player->oldStage = -1;  // a fresh save: the first stage is new

    // The helper makes the event object, the battlefield group and the touch object. What is made
    // below hangs under events or battle, directly or through the interface object.
    const BattleEvents made = MakeBattleEvents(scene);
    events = made.events;
    group = made.group;
    touch = made.touch;
    Engine::GameObject& battle = *made.battle;
    group->transStage = &Make("Stages", &battle);
    group->groupEffect = &Make("Effects", &battle);
    sprite = &Make("Coins", &battle).AddComponent<Varnel::GroupEffectSprite>();
    Engine::GameObject& uiObject = Make("UI", events);
    ui = &uiObject.AddComponent<Varnel::UIGroup>();
    canvasGroup = &uiObject.AddComponent<Engine::CanvasGroup>();
    ui->CanvasGroup = canvasGroup;
    screen = &MakeHud(scene, uiObject);
    ui->screenInGame = screen;
    // The popup is inactive in its own right, so switching on the events object does not open it.
    Engine::GameObject& unlockObject = MakeInactive("Unlock", &uiObject);
    ui->popupUnlockUnit = &unlockObject.AddComponent<Varnel::PopupUnlockUnit>();
    // One card for each unlockable kind, listed in unlock order.
    for (const Varnel::UnitType kind : Varnel::kUnitUnlockOrder) {
        auto& card = Make("Card", &unlockObject).AddComponent<Varnel::UnitUnlock>();
        card.unitType = kind;
        ui->popupUnlockUnit->m_ListUnlockUnit.push_back(&card);
    }
    idle = &Make("Idle", events).AddComponent<Varnel::IdleGroup>();
    decorate = &Make("Decorate", events).AddComponent<Varnel::DecorateGroup>();
    controller = &Make("Game", events).AddComponent<Varnel::GameController>();
    Make("Ally", events).AddComponent<Varnel::AllyController>();
    Make("UIController", events).AddComponent<Varnel::UIController>();
    Make("Ads", events).AddComponent<Varnel::AdsController>();
    recorder = &Make("Recorder", events).AddComponent<EventRecorder>();
}

void LevelTest::StartScene() {
    events->SetActive(true);
}

void LevelTest::RunSeconds(double seconds) {
    // Rounding keeps a product that lands just under a whole number from losing a frame: 0.5
    // seconds gives 30 frames, 0.01 gives 0.6 and so 1, and 0.005 gives 0.3 and so none.
    RunFrames(static_cast<int>(std::lround(seconds * 60.0)), kFrame);
}

void LevelTest::StartAndPlay() {
    StartScene();
    RunFrames(1, kFrame);
    // Spawning may take several frames. The limit of 10 turns a level that never finishes into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 10 && controller->IsSpawningLevel(); ++frame) RunFrames(1, kFrame);
    // A failing ASSERT leaves this helper only; the calling test runs on unless it checks for a
    // fatal failure itself.
    ASSERT_EQ(game->gameState, Varnel::GameState::Playing);
}

// Searches the milestones of the current stage, so the level has to be started first.
Varnel::BaseEnemyBuildding& LevelTest::Structure(int buildingIndex) const {
    for (const Varnel::Milestone& milestone : group->curStage->listMilestone) {
        for (Varnel::BaseEnemyBuildding* structure : milestone.listStructure) {
            if (structure->buildingIndex == buildingIndex) return *structure;
        }
    }
    // A reference has to be returned even on a miss, so the failure is recorded and the first
    // structure of the first milestone stands in.
    ADD_FAILURE() << "no structure " << buildingIndex;
    return *group->curStage->listMilestone.front().listStructure.front();
}

Varnel::ServicesController& LevelTest::Services() {
    // Later calls return the same controller, so the services object is made once for each
    // fixture. It has no parent given here, unlike the objects under events.
    if (services_) return *services_;
    services_ = &StartServices(Make("Services"), store);
    return *services_;
}

}  // namespace Testing
