// A small battle from a test template: a barrack slot of the player built from level 0 trains
// its squad, the lane marches, the enemy barrack's defenders meet it, the last-hit tower falls
// to 0 and waits, and a tap through the picking destroys it. Each step prints the state.

#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "base/base_components.h"
#include "base/game_touch.h"
#include "battle/battle_components.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_tower.h"
#include "battle/game_play_group.h"
#include "battle/spawn_controller.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "config/unit_config.h"
#include "config/unit_template_config.h"
#include "core/core_components.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/animation/animator_controller.h"
#include "engine/camera.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/picking.h"
#include "engine/template/engine_components.h"
#include "engine/template/template_library.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/unit_fixture.h"
#include "tests/support/battle_events.h"
#include "tests/support/read_only_edit.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/vector_expect.h"
#include "ui/ui_group.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::UnitState;
using Varnel::UnitTeam;
using Varnel::UnitType;

// Small test templates: a soldier of either side as content builds one (agent, mesh, one body
// model, a swing), a barrack slot of the player on lane 1, an enemy barrack with three rally
// slots and a tower that waits for its last hit.
constexpr std::string_view kSoldier = R"({
  "name": "Infantry",
  "components": [
    { "type": "InfantryUnit", "m_NavAgent": ".", "m_BodyStageObjs": ["Body"],
      "m_ListMeshMainUnit": ["."], "m_AttackEffect": "Swing" },
    { "type": "NavAgent" }, { "type": "MeshRenderer", "shape": "Capsule" } ],
  "children": [
    { "name": "Body", "components": [
        { "type": "Animator", "controller": { "asset": "animators/body" } },
        { "type": "AnimationEvent" } ] },
    { "name": "Swing", "components": [ { "type": "ParticleEffect" } ] } ]
})";

// The strings in the reference fields are paths from the root, so "Progress/Train" is the child
// Train below Progress. Renaming or moving a child means changing each path that leads to it. The
// rally points keep their order from left to right, at x -1.5, 0 and 1.5.
constexpr std::string_view kBarrack = R"({
  "name": "Barrack", "transform": { "position": [0, 0, -14] },
  "components": [
    { "type": "AllyBarrack", "m_ZoomPoint": "Zoom", "buildingType": "Barrack",
      "m_TransProgress": "Progress", "m_TransIcon": "Icon", "m_TransRallyGroup": "Rally",
      "m_UpgradeProgressObj": "Progress/Upgrade", "m_TrainingProgressObj": "Progress/Train",
      "m_BuildingObj": "Scaffold", "m_BuildSlot": "Slot", "m_ObjectType": "Icon/Sign",
      "m_ImgProgressUpgrade": "Progress/Upgrade", "m_ImgProgressTrain": "Progress/Train",
      "m_PsBuilding": "Dust", "m_TransRallyPoints": ["Rally/P0", "Rally/P1", "Rally/P2"],
      "UnitTypeSpawn": "Infantry", "listBarrackStages": ["Infantry"], "laneAttack": 1,
      "spawnPoint": "Gate" } ],
  "children": [
    { "name": "Zoom" },
    { "name": "Progress", "children": [
        { "name": "Upgrade", "components": [ { "type": "Image", "filled": true } ] },
        { "name": "Train", "components": [ { "type": "Image", "filled": true } ] } ] },
    { "name": "Icon", "children": [ { "name": "Sign" } ] },
    { "name": "Rally", "children": [
        { "name": "P0", "transform": { "position": [-1.5, 0, 0] } },
        { "name": "P1", "transform": { "position": [0, 0, 0] } },
        { "name": "P2", "transform": { "position": [1.5, 0, 0] } } ] },
    { "name": "Scaffold", "active": false },
    { "name": "Slot" },
    { "name": "Gate", "transform": { "position": [0, 0, 2] } },
    { "name": "Dust", "components": [ { "type": "ParticleEffect" } ] },
    { "name": "Infantry",
      "components": [ { "type": "UnitBarrackStages", "unitType": "Infantry",
                        "ListStage": ["Infantry/Hut"] } ],
      "children": [ { "name": "Hut", "active": false } ] } ]
})";

// The rally points lie 3 units in front of the barrack at z 6, so the defenders gather at z 3, on
// the side that faces the player's slot at z -14. Unlike the tower, this template does not set
// m_IsHaveLastHit.
constexpr std::string_view kEnemyBarrack = R"({
  "name": "EnemyBarrack", "transform": { "position": [5, 0, 6] },
  "components": [
    { "type": "EnemyBarrack", "unitTeam": "Enemy", "isBuilding": true, "laneAttack": 1,
      "m_DestructionState": ["Intact", "Damaged", "LastHit", "Ruins"],
      "m_RallyPoints": ["R0", "R1", "R2"], "m_TransCheckPoint": "Check",
      "m_AttackCollider": "Hit", "m_ClickCollider": ".", "lastHitPrompt": "Prompt",
      "m_PsDestroy": "Boom", "structureType": "Barrack", "unitSpawnType": "Infantry",
      "m_SquadSize": 3 },
    { "type": "BoxCollider", "center": [0, 2, 0], "size": [3, 4, 3] } ],
  "children": [
    { "name": "Intact" }, { "name": "Damaged" }, { "name": "LastHit" }, { "name": "Ruins" },
    { "name": "R0", "transform": { "position": [-1.5, 0, -3] } },
    { "name": "R1", "transform": { "position": [0, 0, -3] } },
    { "name": "R2", "transform": { "position": [1.5, 0, -3] } },
    { "name": "Check" },
    { "name": "Hit", "components": [ { "type": "BoxCollider", "enabled": false, "size": [3, 2, 3] } ] },
    { "name": "Prompt", "active": false }, { "name": "Boom", "active": false } ]
})";

// The order of m_DestructionState matters: the scenario expects entry 2, LastHit, to be shown
// while the tower waits and entry 3, Ruins, after the tap. The click collider on the root is 4
// high around y 2, so it spans y 0 to 4.
constexpr std::string_view kTower = R"({
  "name": "Tower", "transform": { "position": [-5, 0, 6] },
  "components": [
    { "type": "EnemyTower", "unitTeam": "Enemy", "isBuilding": true, "laneAttack": 1,
      "m_DestructionState": ["Intact", "Damaged", "LastHit", "Ruins"],
      "m_TransCheckPoint": "Check", "m_AttackCollider": "Hit", "m_ClickCollider": ".",
      "lastHitPrompt": "Prompt", "m_PsDestroy": "Boom", "structureType": "Tower",
      "m_IsHaveLastHit": true },
    { "type": "BoxCollider", "center": [0, 2, 0], "size": [3, 4, 3] } ],
  "children": [
    { "name": "Intact" }, { "name": "Damaged" }, { "name": "LastHit" }, { "name": "Ruins" },
    { "name": "Check" },
    { "name": "Hit", "components": [ { "type": "BoxCollider", "enabled": false, "size": [3, 2, 3] } ] },
    { "name": "Prompt", "active": false }, { "name": "Boom", "active": false } ]
})";

// Answers a soldier's arrival at its rally point as the ally controller does.
class MarchingAnswer : public Varnel::GameBehaviour,
                       public Varnel::IController,
                       public Varnel::IEventListener {
public:
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    // Hands the check to the group, which decides whether the squad may leave. Other events pass
    // by without an answer.
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam&) override {
        if (gameEvent == Events::CHECK_UNIT_MARCHING) GamePlay()->CheckAllyUnitMarching();
    }
};

// The constructor builds the whole field, so a test begins with a finished stage. From there a
// test gives an order, lets RunUntil advance the game until a condition holds, prints the state
// and checks it.
class BaseScenarioTest : public Testing::SceneTest {
protected:
    BaseScenarioTest()
        : player(*Varnel::Pool::Get<Varnel::PlayerSecret>()),
          game(*Varnel::Pool::Get<Varnel::Game>()) {
        // Registration comes first because the templates name their components by type, and Load
        // can only build types that are known by then.
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBattleComponents();
        Varnel::RegisterBaseComponents();
        controller = Testing::SoldierBodyController();
        // The soldier template refers to this asset by name, so it is added before the first
        // soldier is loaded.
        library.AddAsset("animators/body", controller);
        Engine::GameObject* allySoldier = Load("scenario/ally_infantry", kSoldier);
        Engine::GameObject* enemySoldier = Load("scenario/enemy_infantry", kSoldier);
        // Both soldiers come from the same text, and the team set here is what tells them apart.
        // It is set on the template, before any soldier is made from it.
        allySoldier->GetComponent<Varnel::BaseUnit>()->unitTeam = UnitTeam::Ally;
        enemySoldier->GetComponent<Varnel::BaseUnit>()->unitTeam = UnitTeam::Enemy;

        // The ground stays inactive until its shape is filled in, so it never becomes active with
        // an empty walkable area.
        Engine::GameObject& ground = MakeInactive("Ground");
        ground.AddComponent<Engine::WalkableGround>().shape.boxes = {{0, 0, 40, 40}};
        ground.SetActive(true);
        Engine::GameObject& eye = Make("Main Camera");
        eye.GetTransform().SetPosition({0, 30, -30});
        eye.GetTransform().SetEulerAngles({45, 0, 0});
        // The tap near the end goes through this camera to reach the tower, so moving the camera
        // or changing its size must keep the tower in view.
        camera = &eye.AddComponent<Engine::Camera>();
        camera->orthographicSize = 16.0f;
        camera->SetPixelSize(1080, 1920);

        // The configuration is filled before the battle objects are made, so that whatever reads
        // it while starting up finds the templates and tables in place.
        Configure(allySoldier, enemySoldier);
        const Testing::BattleEvents made = Testing::MakeBattleEvents(scene);
        Engine::GameObject& events = *made.events;
        Engine::GameObject& battle = *made.battle;
        group = made.group;
        touch = made.touch;
        stage = &Make("Stage", &battle).AddComponent<Varnel::StageComponent>();
        group->curStage = stage;
        group->groupAllyUnit = &Make("Allies", &battle);
        group->groupEnemyUnit = &Make("Enemies", &battle);
        group->groupProjectile = &Make("Projectiles", &battle);
        group->groupEffect = &Make("Effects", &battle);
        Make("UI", &events).AddComponent<Varnel::UIGroup>();
        spawn = &Make("Spawn", &events).AddComponent<Varnel::SpawnController>();
        Make("Marching", &events).AddComponent<MarchingAnswer>();
        listener = &Make("Listener", &events).AddComponent<Testing::DeathListener>();
        // Books each death in the group, so that fallen soldiers leave the lists which the printed
        // counts are taken from.
        listener->bookDeaths = group;
        // Switched on only after the group has its parents and stage and the helpers below it are
        // attached. The stage is built afterwards because its structures rely on a running group.
        events.SetActive(true);
        BuildStage();
    }

    Engine::GameObject* Load(std::string name, std::string_view text) {
        const Engine::TemplateLoadResult loaded = library.LoadText(name, text, name + ".json");
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty error list. EXPECT is used because ASSERT cannot stand in a function that returns
        // a value.
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        Varnel::TemplateHelper::SetUpTemplate(loaded.root);
        return loaded.root;
    }
    // An instance of the test template below the stage, keeping the template's placement.
    template <class T>
    T* Place(std::string name, std::string_view text, Engine::GameObject& stageObject) {
        Engine::GameObject* templateObject = Load(std::move(name), text);
        // The structure in play is a copy below the stage, and the loaded template stays apart
        // from it. The position is then copied over, so the tower stands at (-5, 0, 6) as its text
        // says.
        Engine::GameObject* object = Varnel::TemplateHelper::Clone(templateObject, &stageObject);
        object->GetTransform().SetPosition(templateObject->GetTransform().Position());
        return object->GetComponent<T>();
    }

    void Configure(Engine::GameObject* allySoldier, Engine::GameObject* enemySoldier) {
        allyTemplates.unitInfantryObj = allySoldier;
        enemyTemplates.unitInfantryObj = enemySoldier;
        Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
        // The shared configuration keeps plain pointers to members of this fixture, so they are
        // good only as long as the fixture lives.
        config->templateConfig = &templates;
        config->allyTemplate = &allyTemplates;
        config->enemyTemplate = &enemyTemplates;
        Varnel::BalanceConfig balance;
        balance.name = "Scenario";
        balance.allyUnitConfig.push_back(Testing::SoldierRow(UnitType::Infantry));
        balance.enemyUnitConfig.push_back(Testing::SoldierRow(UnitType::Infantry));
        balance.enemyUnitConfigStage1.push_back(Testing::SoldierRow(UnitType::Infantry));
        // The balance has to be in the list before it can be selected on the next line.
        config->listBalanceConfig.push_back(std::move(balance));
        config->SetBalanceConfig(1);
        // The lists are indexed by level. Going from level 0 to 1 reads entry 0, a cost of 50 and
        // 2 seconds, and a level 1 barrack reads entry 1, a squad of 3 with 1 second of training
        // per soldier.
        Varnel::BarrackConfig table;
        table.unitType = UnitType::Infantry;
        table.upgradeCost = {50, 0};
        table.upgradeTime = {2.0f, 0.0f};
        table.squadSize = {0, 3};
        table.trainTime = {0.0f, 1.0f};
        config->listBarrackConfig.push_back(table);
        player.SetLevelUnit(UnitType::Infantry, true, 20);  // the player's soldiers outclass
        game.gameState = Varnel::GameState::Playing;
    }

    // The stage as a level start enters it: barrack slot, structures, lanes, saved records.
    void BuildStage() {
        Engine::GameObject& stageObject = Make("StageInstance");
        barrack = Place<Varnel::AllyBarrack>("scenario/barrack", kBarrack, stageObject);
        enemyBarrack =
            Place<Varnel::EnemyBarrack>("scenario/enemy_barrack", kEnemyBarrack, stageObject);
        tower = Place<Varnel::EnemyTower>("scenario/tower", kTower, stageObject);
        player.listAllyBuilding = {{0, static_cast<int>(UnitType::Infantry)}};
        // The order has to match the buildingIndex values set below: record 0 is the tower, record
        // 1 the enemy barrack. The tower's 60 points let it fall within the scenario, while 5000
        // keep the barrack standing and sending defenders.
        player.listEnemyBuilding = {{0, 1, 60, 1}, {0, 1, 5000, 1}};
        // This is also the order in which the structures are initialized here and updated in each
        // frame.
        Testing::Edit(group->listBaseControl) = {barrack, tower, enemyBarrack};
        barrack->buildingIndex = 0;
        Testing::Edit(group->listAllyBarrack) = {barrack};
        Testing::Edit(group->listLane) = {1};
        barrack->SetRallyPos(0.0f);
        tower->buildingIndex = 0;
        enemyBarrack->buildingIndex = 1;
        Testing::Edit(group->listEnemyDamageable) = {tower, enemyBarrack};
        Testing::Edit(group->listEnemyBarrack) = {enemyBarrack};
        stage->SetCurMilestoneCache(1, 0);
        // Initialization comes before loading, so the saved state is applied to structures that
        // are already set up. The records, indexes and lists above are complete by then.
        for (Varnel::BaseComponent* object : group->listBaseControl) object->OnInit();
        barrack->LoadData(0, UnitType::Infantry);
        // The hit points repeat those of the saved records, and the two have to be changed
        // together.
        tower->BuildingLoadData(0, 1, 60, 60, false);
        enemyBarrack->BuildingLoadData(0, 1, 5000, 5000, false);
    }

    void Tap(glm::vec3 world) { TapWorld(*camera, picking, world); }

    // Counts the units in one state. Units in other states are left out, so marching and fighting
    // together may be fewer than the list holds.
    int Count(const std::vector<Varnel::BaseUnit*>& units, UnitState state) const {
        return static_cast<int>(std::ranges::count_if(
            units, [state](const Varnel::BaseUnit* unit) { return unit->UnitState == state; }));
    }
    std::string BarrackText() const {
        // A running upgrade is reported first, and the level then stands for the one being built:
        // a ratio of 0.4 on the way to level 1 reads "building to L1 40%".
        if (barrack->isUpgrading) {
            return fmt::format("building to L{} {:.0f}%", barrack->level,
                               100.0f * barrack->m_RatioProgress);
        }
        if (barrack->level == 0) return "empty slot";
        return fmt::format("L{} squad {}/{}{}", barrack->level, barrack->m_TotalUnit,
                           barrack->squadSize, barrack->IsFull() ? " waiting" : " training");
    }
    std::string TowerText() const {
        // Ruins are checked before the hit points, because a destroyed tower is at 0 as well and
        // would otherwise read as still waiting.
        if (tower->isDestroyed) return "ruins";
        if (tower->hitPoint == 0) return "waits for its last hit";
        return fmt::format("{}/{}", tower->hitPoint, tower->maxHitPoint);
    }
    // The state of the field, written to the output and kept.
    void Print(std::string_view step) {
        // The arguments have to stay in the order of the placeholders. Several of them are plain
        // counts, so a swap would still compile and print a wrong report.
        lines.push_back(fmt::format(
            "{:5.1f} s {}: barrack {} | waves {} | allies {} ({} marching, {} fighting) | "
            "defenders {} | tower {} | zoom queue {}",
            seconds, step, BarrackText(), player.numberWaveAllyUnitFromStartGame,
            group->listAllyUnit.size(), Count(group->listAllyUnit, UnitState::March),
            Count(group->listAllyUnit, UnitState::Attack), group->listEnemyUnit.size(), TowerText(),
            group->queueZoomPos.size()));
        std::cout << lines.back() << '\n';
    }
    // 30 fps frames until done() holds, at most limit seconds; false when it never did.
    template <class Done>
    bool RunUntil(Done done, float limit) {
        // The limit is turned into whole frames, so 2 seconds give 60 frames and 0.2 seconds give
        // 6.
        constexpr float kFrame = 1.0f / 30.0f;
        for (int frame = 0; frame < static_cast<int>(limit * 30.0f); ++frame) {
            // Every object of the update list over a snapshot, as the game controller runs it.
            const std::vector<Varnel::BaseComponent*> snapshot = group->listBaseControl;
            // An update may add or remove entries of the live list, which would break a loop
            // running over it. An object added during this pass gets its first update in the next
            // frame.
            for (Varnel::BaseComponent* component : snapshot) component->OnUpdate(kFrame);
            RunFrames(1, kFrame);
            seconds += kFrame;
            // Checked after the frame, so at least one frame runs even if the condition already
            // held at the call.
            if (done()) return true;
        }
        return false;
    }

    // Both references are bound to the pool's objects, so the test reads the same records that the
    // game code changes.
    Varnel::PlayerSecret& player;
    Varnel::Game& game;
    Engine::AnimatorController controller;
    Engine::TemplateLibrary library{scene};
    Varnel::TemplateConfig templates;
    Varnel::UnitTemplateConfig allyTemplates;
    Varnel::UnitTemplateConfig enemyTemplates;
    // These pointers do not own anything: the components belong to their objects in the scene. The
    // constructor and BuildStage fill them in.
    Varnel::SpawnController* spawn = nullptr;
    Varnel::AllyBarrack* barrack = nullptr;
    Varnel::EnemyBarrack* enemyBarrack = nullptr;
    Varnel::EnemyTower* tower = nullptr;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::GameTouch* touch = nullptr;
    Varnel::StageComponent* stage = nullptr;
    Testing::DeathListener* listener = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Picking picking;
    std::vector<std::string> lines;
    // Simulated time for the printed report, not time on the clock.
    float seconds = 0.0f;
};

// Follows one squad from the build order to the fall of the tower. Each step depends on the state
// the previous one left behind, so the waits use ASSERT and end the test at the first one that
// runs out of time.
TEST_F(BaseScenarioTest, ABarrackBuiltFromLevelZeroMarchesItsLaneAndATapTakesTheTowerDown) {
    Print("start");
    EXPECT_EQ(barrack->level, 0);

    barrack->StartUpgrade();  // the ally controller took the build cost
    Print("build ordered");
    EXPECT_TRUE(barrack->isUpgrading);
    // The saved record already holds the new level when the building starts, not when it is
    // finished.
    EXPECT_EQ(player.listAllyBuilding[0].level, 1);
    // Building takes 2 seconds, and the limit of 5 leaves room to spare.
    ASSERT_TRUE(RunUntil([&] { return !barrack->isUpgrading; }, 5.0f));
    Print("built");
    EXPECT_EQ(barrack->squadSize, 3);

    ASSERT_TRUE(RunUntil([&] { return barrack->m_TotalUnit == 1; }, 2.0f));
    Print("first soldier");
    // The two remaining soldiers need about 1 second each, which fits into the 3 seconds allowed.
    ASSERT_TRUE(RunUntil([&] { return barrack->IsFull(); }, 3.0f));
    Print("squad trained");
    EXPECT_GT(enemyBarrack->unitCount, 0) << "the enemy barrack trains its defenders meanwhile";

    // The wave counter rises once the soldiers have reached their rally points and the marching
    // check has let them go.
    ASSERT_TRUE(RunUntil([&] { return player.numberWaveAllyUnitFromStartGame == 1; }, 10.0f))
        << "the squad never reached its rally points to march";
    Print("lane marches");
    EXPECT_EQ(Count(group->listAllyUnit, UnitState::March), 3);
    // Soldiers on the march no longer count towards the barrack's squad, which makes room for the
    // next one.
    EXPECT_EQ(barrack->m_TotalUnit, 0) << "the next squad is in training";

    bool defended = false;
    const auto defenderFights = [&] {
        for (const Varnel::BaseUnit* enemy : group->listEnemyUnit) {
            // A defender may have no target at the moment, so the pointer is tested before its
            // team is read.
            const Varnel::BaseDamageable* target = enemy->AttackTarget.Get();
            if (target && target->unitTeam == UnitTeam::Ally) return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembers a fight seen in any frame, because the defenders may be dead or idle again
            // by the time the tower is at 0. Once it is true, the search is skipped.
            defended = defended || defenderFights();
            return tower->hitPoint == 0;
        },
        120.0f))
        << "the tower never fell";
    Print("tower at 0");
    EXPECT_TRUE(defended) << "the enemy barrack's defenders never met the lane";
    EXPECT_FALSE(tower->isDestroyed) << "a last-hit tower waits";
    EXPECT_TRUE(tower->lastHitPrompt->ActiveSelf());
    EXPECT_TRUE(tower->m_DestructionState[2]->ActiveSelf());
    // The fallen tower asks for the camera exactly once, and the camera is already on its way to
    // that spot.
    ASSERT_EQ(group->queueZoomPos.size(), 1u);
    ASSERT_TRUE(touch->isZooming);
    Testing::ExpectNear(Testing::ZoomTarget(*touch), tower->ZoomPos(), 1e-4f);

    // A condition that never holds lets the full second pass, so the false result is expected and
    // ignored.
    RunUntil([] { return false; }, 1.0f);
    Print("a second later");
    EXPECT_FALSE(tower->isDestroyed) << "it keeps waiting";

    touch->isZooming = false;  // the camera has arrived
    // Remembers how many events there were, so the search below looks only at those raised after
    // the tap. A count stays valid when the list grows, while an iterator might not.
    const size_t before = listener->raised.size();
    // Aims 2 units above the tower's base, at the middle of its click collider.
    Tap(tower->CurrentWorldPos() + glm::vec3(0.0f, 2.0f, 0.0f));
    // The tap runs outside RunUntil, so its two frames of 1/60 second, about 0.03 seconds, are
    // added to the printed time by hand.
    seconds += 2.0f / 60.0f;
    Print("tapped");
    EXPECT_TRUE(tower->isDestroyed);
    EXPECT_TRUE(tower->m_DestructionState[3]->ActiveSelf());
    EXPECT_TRUE(tower->m_PsDestroy->ActiveSelf());
    EXPECT_TRUE(group->queueZoomPos.empty());
    EXPECT_TRUE(player.listEnemyBuilding[0].isDestroyed);
    // Gives the event 6 more frames to arrive after the tap.
    RunUntil([] { return false; }, 0.2f);
    const auto destroyed = std::ranges::find_if(
        listener->raised.begin() + static_cast<std::ptrdiff_t>(before), listener->raised.end(),
        [](const Testing::RaisedEvent& event) { return event.name == Events::DESTROY_STRUCTURE; });
    ASSERT_NE(destroyed, listener->raised.end()) << "no milestone event after the tap";
    // The event carries the structure's ID, which proves that it speaks of the tower and not of
    // the enemy barrack.
    EXPECT_EQ(destroyed->param.p0.As<int>(), tower->ID());
    Print("milestone event");
}

}  // namespace
