// The shots of ranged soldiers as a busy battle fires them: the spawn controller takes an arrow
// from its warm pool, aims and sets it up and enters it in the battlefield group's lists, and
// the arrow of the frame before leaves. The time and the heap allocations of such a frame.

#include <benchmark/benchmark.h>

#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/battle_components.h"
#include "battle/game_play_group.h"
#include "battle/projectile_arrow.h"
#include "battle/spawn_controller.h"
#include "bench/support/frame_timing.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "config/unit_template_config.h"
#include "core/controllers.h"
#include "core/core_components.h"
#include "core/pool.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/trail_renderer.h"
#include "engine/frame_loop.h"
#include "engine/scene.h"
#include "engine/template/engine_components.h"
#include "engine/transform_log.h"
#include "tests/support/read_only_edit.h"

namespace {

class Shooter : public Varnel::BaseUnit {
public:
    Varnel::UnitType unitType() const override { return Varnel::UnitType::Archer; }
};

class Target : public Varnel::BaseDamageable {};

void BM_FrameWithOneShot(benchmark::State& state) {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBattleComponents();
    Varnel::Pool::Clear();
    Varnel::Controllers::Clear();
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::GameObject& battle = scene.CreateObject("GamePlay");
    auto& group = battle.AddComponent<Varnel::GamePlayGroup>();
    group.LocateGroup();
    group.groupProjectile = &scene.CreateObject("Projectiles", &battle);

    Engine::GameObject& arrow = scene.CreateObject("Arrow");
    auto& projectile = arrow.AddComponent<Varnel::ProjectileArrow>();
    projectile.m_Mesh = &arrow.AddComponent<Engine::MeshRenderer>();
    projectile.m_Trail = &arrow.AddComponent<Engine::TrailRenderer>();
    arrow.SetActive(false);
    Varnel::TemplateConfig templates;
    templates.arrowObj = &arrow;
    Varnel::UnitTemplateConfig soldiers;
    Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    config->templateConfig = &templates;
    config->allyTemplate = &soldiers;
    config->enemyTemplate = &soldiers;

    auto& spawn = scene.CreateObject("Spawn").AddComponent<Varnel::SpawnController>();
    spawn.LocateController();
    spawn.BehaviourAwake();

    auto& shooter = scene.CreateObject("Archer", &battle).AddComponent<Shooter>();
    shooter.unitTeam = Varnel::UnitTeam::Ally;
    shooter.damage = 30;
    auto& target = scene.CreateObject("Tower", &battle).AddComponent<Target>();
    target.GetTransform().SetPosition({0, 0, 12});
    shooter.AttackTarget = &target;
    // Lists as long as a busy battle keeps them, so that no growth is measured.
    Testing::Edit(group.listProjectile).reserve(64);
    Testing::Edit(group.listBaseControl).reserve(64);
    Testing::Edit(group.listSpawn).reserve(64);

    Engine::FrameLoop loop(scene);
    Varnel::BaseProjectile* flying = nullptr;  // fired in the frame before
    const auto frame = [&] {
        if (flying) flying->SetDestroy();
        spawn.SpawnProjectile(&shooter);
        flying = group.listProjectile.back();
        ENGINE_CHECK(flying->AttackTarget.Get() == &target, "the shot flies at the target");
        clock.Advance(1.0f / 60.0f);
        loop.RunFrame();
    };
    // Warm: the scene's record of transform moves has reached its full size once.
    for (size_t i = 0; i < Engine::TransformLog::MAX_MOVES; ++i) frame();
    Bench::TimeFrames(state, frame);
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
}
BENCHMARK(BM_FrameWithOneShot);

}  // namespace
