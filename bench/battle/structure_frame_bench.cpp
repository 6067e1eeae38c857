// A structure under fire: a tower hit every frame shows its hit points in percent and, once a
// 1.25-second window is over, its floating damage number; a full enemy barrack beside it waits.
// The time and the heap allocations of such a frame.

#include <benchmark/benchmark.h>

#include "battle/battle_components.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_buiding_hitpoint.h"
#include "battle/enemy_tower.h"
#include "battle/game_play_group.h"
#include "bench/support/frame_timing.h"
#include "core/controllers.h"
#include "core/core_components.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/scene.h"
#include "engine/template/engine_components.h"
#include "engine/transform_log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace {

// Gives the tower and the barrack the same parts: four destruction looks and a hit point display
// with text, damage number and fill bar. The display is attached and the hit points are set before
// OnInit, so the structure starts at full strength with everything in place.
void Furnish(Engine::Scene& scene, Varnel::BaseEnemyBuildding& structure) {
    Engine::GameObject& root = structure.GetGameObject();
    for (int i = 0; i < 4; ++i) {
        structure.m_DestructionState.push_back(&scene.CreateObject("Look", &root));
    }
    Engine::GameObject& display = scene.CreateObject("HitPoints", &root);
    auto& hitPoints = display.AddComponent<Varnel::EnemyBuidingHitpoint>();
    hitPoints.m_TxtHP = &scene.CreateObject("Text", &display).AddComponent<Engine::Label>();
    Engine::GameObject& effect = scene.CreateObject("Effect", &display);
    effect.AddComponent<Engine::RectTransform>();
    hitPoints.m_TxtEffect = &effect.AddComponent<Engine::Label>();
    hitPoints.m_ImgFillHp = &scene.CreateObject("Fill", &display).AddComponent<Engine::Image>();
    structure.m_HitPoitUI = &hitPoints;
    structure.unitTeam = Varnel::UnitTeam::Enemy;
    // Large enough that hits of 3 points take hundreds of thousands of frames to wear it down.
    structure.maxHitPoint = 1000000;
    structure.hitPoint = structure.maxHitPoint;
    structure.OnInit();
}

void BM_StructureUnderFire(benchmark::State& state) {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBattleComponents();
    Varnel::Pool::Clear();
    Varnel::Controllers::Clear();
    Varnel::Game* game = Varnel::Pool::Get<Varnel::Game>();
    // Both flags are set before the structures are made; the second asks for percent, the form
    // this benchmark is about.
    game->isDisplayHP = true;
    game->isDisplayHPPercent = true;
    // Two entries, so that the barrack's buildingIndex of 1 is within the list.
    Varnel::Pool::Get<Varnel::PlayerSecret>()->listEnemyBuilding.resize(2);
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::GameObject& battle = scene.CreateObject("GamePlay");
    battle.AddComponent<Varnel::GamePlayGroup>().LocateGroup();
    auto& tower = scene.CreateObject("Tower", &battle).AddComponent<Varnel::EnemyTower>();
    Furnish(scene, tower);
    auto& barrack = scene.CreateObject("Barrack", &battle).AddComponent<Varnel::EnemyBarrack>();
    Furnish(scene, barrack);
    barrack.buildingIndex = 1;
    // Marks the barrack as full, so its update measures waiting rather than filling slots.
    barrack.isFullSlot = true;

    Engine::FrameLoop loop(scene);
    // The hit comes before the tower's own update, so the update already sees the lowered hit
    // points, and the scene's frame follows both. At 60 frames a second about 75 hits, 225 points
    // in all, fall into one 1.25-second window.
    const auto frame = [&] {
        tower.TakeDamage(3);
        tower.OnUpdate(1.0f / 60.0f);
        barrack.OnUpdate(1.0f / 60.0f);
        clock.Advance(1.0f / 60.0f);
        loop.RunFrame();
        // Keeps the tower standing however many frames are timed. From 1,000,000 the value first
        // drops below 1,000 after 333,001 hits, at 997, and is then refilled directly, without any
        // healing call.
        if (tower.hitPoint < 1000) tower.hitPoint = tower.maxHitPoint;
    };
    // Warm: a few damage numbers have risen and faded, the transform log is full.
    for (size_t i = 0; i < Engine::TransformLog::MAX_MOVES + 300; ++i) frame();
    // A damage number starts with a minus sign. The check runs after the warm-up and outside the
    // timing, and stops a run whose display never worked.
    ENGINE_CHECK(tower.m_HitPoitUI->m_TxtEffect->text.starts_with("-"),
                 "the tower shows its damage numbers");
    Bench::TimeFrames(state, frame);
    // Emptied while the scene still exists, since the locals are destroyed only on return.
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
}
BENCHMARK(BM_StructureUnderFire);

}  // namespace
