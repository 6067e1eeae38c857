// Battle frames of 200 soldiers in melee and ranged fights on a walkable ground: every soldier's
// state machine, then the scene's frame (navigation, animation and its hit events). Nobody
// dies, so after a warm-up every frame is a steady one: the time and the heap allocations of
// a frame, and the hits dealt, so a battle that stopped fighting would show.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/animation_event.h"
#include "battle/battle_components.h"
#include "battle/game_play_group.h"
#include "battle/melee_units.h"
#include "battle/ranger_units.h"
#include "battle/stage_component.h"
#include "bench/support/frame_timing.h"
#include "bench/support/soldier_body.h"
#include "config/unit_config.h"
#include "core/core_components.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_reader.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/scene.h"
#include "engine/template/engine_components.h"

namespace {

constexpr int kPerSide = 100;
// One step serves both the soldiers' OnUpdate and the clock, so state machines and scene advance
// at the same 30 frames a second.
constexpr float kFrame = 1.0f / 30.0f;
// Just under the largest 32-bit int, 2,147,483,647, so it still fits the soldiers' hit point
// field.
constexpr int kHitPoints = 2'000'000'000;  // nobody falls

// One config row for both kinds of soldier; only the area of effect differs, 150 for melee and 0
// for ranged.
Varnel::UnitConfig Row(float aoe) {
    Varnel::UnitConfig config;
    config.attack = 10;
    config.hitPoint = 100;
    config.attackSpeed = 100.0f;
    config.cooldownAttack = 0.5f;
    config.moveSpeed = 300.0f;
    config.agroRange = 800.0f;
    config.attackRange = 150.0f;
    config.aoe = aoe;
    return config;
}

// Owns the scene and the 200 soldiers. The constructor builds the ground, the group and two
// templates, then clones the soldiers; after that the benchmark drives it through Frame and March
// and reads DamageTaken.
class Battle {
public:
    Battle() {
        Varnel::Pool::Clear();
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBattleComponents();
        std::vector<std::string> errors;
        // Filled before the templates are made, because their animators are handed the address of
        // this member.
        controller =
            *Engine::ReadAnimatorController("body", Bench::kSoldierBody, "body.json", errors);
        Engine::GameObject& ground = scene.CreateObject("Ground");
        // Switched off while the shape is filled in, so the ground becomes active with its box
        // already set.
        ground.SetActive(false);
        ground.AddComponent<Engine::WalkableGround>().shape.boxes = {{0, 0, 60, 60}};
        ground.SetActive(true);
        Engine::GameObject& battle = scene.CreateObject("GamePlay");
        group = &battle.AddComponent<Varnel::GamePlayGroup>();
        group->LocateGroup();
        group->curStage =
            &scene.CreateObject("Stage", &battle).AddComponent<Varnel::StageComponent>();

        Engine::GameObject& infantry = Template<Varnel::InfantryUnit>("Infantry");
        Engine::GameObject& archer = Template<Varnel::ArcherUnit>("Archer");
        for (int i = 0; i < 2 * kPerSide; ++i) {
            const bool isAlly = i % 2 == 0;
            // Soldiers come in facing pairs of the same kind: i = 0 and 1 are an ally and an enemy
            // infantry soldier in slot 0, i = 2 and 3 two archers in slot 1. Each side gets 50 of
            // each.
            const bool isMelee = (i / 2) % 2 == 0;
            const int slot = i / 2;
            // The lines stand 12 units apart, and slots 0 to 99 run from z = -25 to 24.5.
            const glm::vec3 at{isAlly ? -6.0f : 6.0f, 0.0f,
                               -25.0f + 0.5f * static_cast<float>(slot)};
            Varnel::BaseUnit& unit = *Varnel::TemplateHelper::Clone(isMelee ? &infantry : &archer)
                                          ->GetComponent<Varnel::BaseUnit>();
            unit.unitTeam = isAlly ? Varnel::UnitTeam::Ally : Varnel::UnitTeam::Enemy;
            unit.SetupConfig(unit.unitTeam, isMelee ? melee : ranged, 1, 0, at, at, slot,
                             glm::quat(1, 0, 0, 0), false, 0);
            // Written after SetupConfig, so that the row's 100 hit points do not replace it.
            unit.hitPoint = unit.maxHitPoint = kHitPoints;
            group->JoinFight(&unit);
            units.push_back(&unit);
        }
        // Room for all soldiers up front, so the copy in Frame never allocates and the measured
        // allocations are the battle's own.
        snapshot.reserve(units.size());
    }

    // Every soldier updates before the clock moves and the scene runs, so navigation and animation
    // act on the decisions of this same frame.
    void Frame() {
        snapshot.assign(units.begin(), units.end());  // as the game controller walks its list
        for (Varnel::BaseUnit* unit : snapshot) unit->OnUpdate(kFrame);
        clock.Advance(kFrame);
        loop.RunFrame();
    }
    // Only the allies are ordered to march; the enemies get no such call and stay with their own
    // behaviour.
    void March() {
        for (Varnel::BaseUnit* unit : group->listAllyUnit) unit->StartMarching();
    }
    // The sum needs 64 bits: 200 soldiers with up to 2,000,000,000 points each could reach
    // 400,000,000,000. It reads the benchmark's own list, which keeps every soldier it created.
    int64_t DamageTaken() const {
        int64_t taken = 0;
        for (const Varnel::BaseUnit* unit : units) taken += kHitPoints - unit->hitPoint;
        return taken;
    }

private:
    // Builds an inactive soldier of type T with a navigation agent and an animated body.
    // SetUpTemplate comes last, when all parts that clones need are attached.
    template <class T>
    Engine::GameObject& Template(const char* name) {
        Engine::GameObject& object = scene.CreateObject(name);
        object.SetActive(false);
        T& unit = object.AddComponent<T>();
        unit.m_NavAgent = &object.AddComponent<Engine::NavAgent>();
        Engine::GameObject& body = scene.CreateObject("Body", &object);
        body.AddComponent<Engine::Animator>().SetController(&controller);
        body.AddComponent<Varnel::AnimationEvent>();
        unit.m_BodyStageObjs = {&body};
        Varnel::TemplateHelper::SetUpTemplate(&object);
        return object;
    }

    Engine::ManualClock clock;
    Engine::Scene scene{clock};
    Engine::FrameLoop loop{scene};
    Engine::AnimatorController controller;
    // Initialised with the object, so both rows are ready when the constructor body sets up the
    // soldiers.
    Varnel::UnitConfig melee = Row(150.0f);
    Varnel::UnitConfig ranged = Row(0.0f);
    Varnel::GamePlayGroup* group = nullptr;
    std::vector<Varnel::BaseUnit*> units;
    std::vector<Varnel::BaseUnit*> snapshot;
};

// Ten frames pass before the march order, then 300 more, 10 s of game time, bring the lines
// together. The damage is read after that, so the warm-up's hits do not count in the average.
void BM_SoldierBattleFrame(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 10; ++i) battle.Frame();
    battle.March();
    for (int i = 0; i < 300; ++i) battle.Frame();  // paths planned, everyone fighting
    const int64_t before = battle.DamageTaken();
    Bench::TimeFrames(state, [&battle] { battle.Frame(); });
    state.counters["damage_per_frame"] = static_cast<double>(battle.DamageTaken() - before) /
                                         static_cast<double>(state.iterations());
    // Soldiers that stand idle would make a frame look cheap; a run without a single new hit fails
    // here instead.
    ENGINE_CHECK(battle.DamageTaken() > before, "the soldiers stopped fighting");
}
BENCHMARK(BM_SoldierBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
