/*
 * Builds a small battle scene in which barracks can train soldiers without the real spawn
 * controller. The constructor wires the event controller, the groups, the recruiter and the
 * soldier template, then adds the barrack tables; MakeBarrack puts slots on that stage. When a
 * barrack driven by Run or FillSquad raises SPAWN_UNIT, the recruiter clones a soldier and hands
 * it back to the sender through AddUnit. The pooled game, player and config objects are the state
 * shared between the tests' settings and the code under test.
 */
#include "tests/base/barrack_fixture.h"
#include "tests/support/battle_events.h"

#include <fmt/format.h>

#include "base/unit_barrack_stages.h"
#include "config/barrack_config.h"
#include "config/game_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "core/unit_spawn_data.h"
#include "engine/display/particle_effect.h"
#include "engine/template/component_registry.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Testing {

namespace {

// The squad and training vectors are indexed by barrack level, with entry 0 for the empty slot:
// Infantry {0, 2, 3} gives 2 soldiers at level 1 and 3 at level 2. Upgrade cost and time are the
// same for both kinds.
Varnel::BarrackConfig Table(Varnel::UnitType type, std::vector<int> squads,
                            std::vector<float> trains) {
    Varnel::BarrackConfig table;
    table.unitType = type;
    table.upgradeCost = {100, 200, 300};
    table.upgradeTime = {2.0f, 4.0f, 6.0f};
    table.squadSize = std::move(squads);
    table.trainTime = std::move(trains);
    return table;
}

}  // namespace

void Recruiter::OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) {
    // Recorded before the filter below, so Count also sees events that the recruiter does not
    // answer.
    raised.push_back({std::string(gameEvent), param});
    if (gameEvent != Varnel::EventList::GamePlay::SPAWN_UNIT) return;
    const auto& data = param.p0.As<Varnel::UnitSpawnData>();
    Engine::GameObject* object = Varnel::TemplateHelper::Clone(soldierTemplate);
    auto* recruit = object->GetComponent<Recruit>();
    recruit->kind = data.type;
    recruit->unitTeam = data.team;
    recruit->level = data.level;
    recruit->rallyIndex = data.rallyIndex;
    recruit->laneAttack = data.lane;
    recruit->hitPoint = recruit->maxHitPoint = 100;
    // State and march count are written on each spawn, so a pooled soldier does not bring values
    // from earlier use. Rally means it is not yet waiting, which keeps its lane from marching.
    recruit->UnitState = Varnel::UnitState::Rally;
    recruit->marches = 0;
    object->GetTransform().SetPosition(data.rallyPos);
    recruits.push_back(recruit);
    // The sender of a spawn request is the building that trained the soldier. It receives the
    // recruit last, when kind, level, state and position are already set.
    dynamic_cast<Varnel::IBuilding*>(param.sender)->AddUnit(recruit);
}

int Recruiter::Count(std::string_view name) const {
    return static_cast<int>(
        std::ranges::count_if(raised, [name](const RaisedEvent& e) { return e.name == name; }));
}

BarrackTest::BarrackTest(const std::function<void(Engine::GameObject& events)>& addControllers)
    : game(*Varnel::Pool::Get<Varnel::Game>()), player(*Varnel::Pool::Get<Varnel::PlayerSecret>()) {
    const BattleEvents made = MakeBattleEvents(scene);
    Engine::GameObject& events = *made.events;
    group = made.group;
    touch = made.touch;
    ui = &Make("UI", &events).AddComponent<Varnel::UIGroup>();
    recruiter = &Make("Recruiter", &events).AddComponent<Recruiter>();
    Engine::ComponentRegistry::Instance().Register<Recruit>("Recruit");
    Engine::GameObject& soldier = MakeInactive("Recruit");
    soldier.AddComponent<Recruit>();
    recruiter->soldierTemplate = &soldier;
    Varnel::TemplateHelper::SetUpTemplate(&soldier);
    if (addControllers) addControllers(events);
    // Activated only now, so that the controllers above, including those from addControllers, are
    // in place when the event controller starts.
    events.SetActive(true);

    Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    config->listBarrackConfig.push_back(
        Table(Varnel::UnitType::Infantry, {0, 2, 3}, {0.0f, 1.0f, 0.5f}));
    config->listBarrackConfig.push_back(
        Table(Varnel::UnitType::Archer, {0, 1, 2}, {0.0f, 3.0f, 2.0f}));
    game.gameState = Varnel::GameState::Playing;
}

Varnel::AllyBarrack& BarrackTest::MakeBarrack(int lane, int level, Varnel::UnitType kind,
                                              float yaw) {
    // Taken before the barrack is added, so it equals both its place in listAllyBarrack and that
    // of the save entry appended below. One entry per barrack keeps the two lists in step.
    const int index = static_cast<int>(group->listAllyBarrack.size());
    // The root stays inactive until its fields and children are wired, so the barrack does not
    // start half built.
    Engine::GameObject& root = MakeInactive(fmt::format("Barrack{}", index));
    root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto& barrack = root.AddComponent<Varnel::AllyBarrack>();
    const auto child = [this, &root](std::string_view name, Engine::GameObject* parent = nullptr) {
        return &Make(name, parent ? parent : &root);
    };
    barrack.buildingType = Varnel::AllyBuildingType::Barrack;
    barrack.m_ZoomPoint = child("Zoom");
    barrack.m_TransProgress = child("Progress");
    barrack.m_UpgradeProgressObj = child("UpgradeBar", barrack.m_TransProgress);
    barrack.m_ImgProgressUpgrade = &barrack.m_UpgradeProgressObj->AddComponent<Engine::Image>();
    barrack.m_TrainingProgressObj = child("TrainBar", barrack.m_TransProgress);
    barrack.m_ImgProgressTrain = &barrack.m_TrainingProgressObj->AddComponent<Engine::Image>();
    barrack.m_TransIcon = child("Icon");
    barrack.m_BuildingObj = child("Scaffold");
    barrack.m_BuildSlot = child("Slot");
    barrack.m_ObjectType = child("Sign");
    barrack.m_PsBuilding = &child("Dust")->AddComponent<Engine::ParticleEffect>();
    barrack.m_TransRallyGroup = child("Rally");
    // Three points are enough for the largest squad in the tables, Infantry at level 2.
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* point = child(fmt::format("Point{}", i), barrack.m_TransRallyGroup);
        point->GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        barrack.m_TransRallyPoints.push_back(point);
    }
    barrack.spawnPoint = child("Gate");
    for (Varnel::UnitType type : {Varnel::UnitType::Infantry, Varnel::UnitType::Archer}) {
        Engine::GameObject* set = child(Varnel::EnumName(type));
        auto& stages = set->AddComponent<Varnel::UnitBarrackStages>();
        stages.unitType = type;
        for (int s = 1; s <= 3; ++s) {
            stages.ListStage.push_back(child(fmt::format("{}{}", Varnel::EnumName(type), s), set));
        }
        barrack.listBarrackStages.push_back(&stages);
    }
    barrack.UnitTypeSpawn = Varnel::UnitType::Infantry;
    barrack.laneAttack = lane;
    root.SetActive(true);

    player.listAllyBuilding.emplace_back(level, static_cast<int>(kind));
    barrack.buildingIndex = index;
    group->AddAllyBarrack(&barrack);
    barrack.SetRallyPos(static_cast<float>(index));
    barrack.OnInit();
    barrack.LoadData(level, kind);
    return barrack;
}

void BarrackTest::Run(Varnel::AllyBarrack& barrack, float seconds, float step) {
    // Adding 0.5 rounds to the nearest whole step instead of cutting down: 1.2 s at 0.25 is 4.8
    // steps and runs 5 frames, 1.1 s is 4.4 and runs 4.
    const int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) barrack.OnUpdate(step);
}

void BarrackTest::FillSquad(Varnel::AllyBarrack& barrack) {
    // The guard ends the loop after 1000 steps, or 250 s of training time, if the barrack never
    // reports full.
    for (int guard = 0; guard < 1000 && !barrack.IsFull(); ++guard) barrack.OnUpdate(0.25f);
    // Recruits are spawned in Rally, so the arrival is set by hand rather than played out.
    for (Varnel::BaseUnit* unit : Squad(barrack)) unit->UnitState = Varnel::UnitState::Wait;
}

std::vector<Varnel::BaseUnit*> BarrackTest::Squad(const Varnel::AllyBarrack& barrack) {
    std::vector<Varnel::BaseUnit*> squad;
    for (const auto& ref : barrack.m_ListUnit) {
        // References whose soldier is gone are skipped, so the result can be shorter than
        // m_ListUnit and its indices need not match.
        if (Varnel::BaseUnit* unit = ref.Get()) squad.push_back(unit);
    }
    return squad;
}

}  // namespace Testing
