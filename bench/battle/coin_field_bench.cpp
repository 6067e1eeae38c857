// A played frame with 200 coins lying on the field, spinning, and the idle tick paying once a
// second. The coins are thrown again every 50 s of game time, before they would blink and vanish,
// outside the timing; allocations are counted over the timed frames only.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "base/idle_group.h"
#include "battle/battle_components.h"
#include "battle/coin_drop.h"
#include "battle/game_play_group.h"
#include "battle/group_effect_sprite.h"
#include "bench/support/allocation_counter.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "core/core_components.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/box_collider.h"
#include "engine/clock.h"
#include "engine/display/mesh_renderer.h"
#include "engine/frame_loop.h"
#include "engine/scene.h"
#include "engine/template/engine_components.h"

namespace {

// 40 splashes of 5 coins make the 200 coins of the benchmark's name.
constexpr int kSplashes = 40;
constexpr int kCoinsPerSplash = 5;
// 3,000 frames at 60 a second. The count starts after the landing second, so coins are about 51 s
// old when they are thrown again.
constexpr int kFramesPerThrow = 50 * 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;

class CoinField {
public:
    CoinField() {
        Varnel::Pool::Clear();
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBattleComponents();
        Engine::GameObject& coin = scene.CreateObject("Coin");
        coin.AddComponent<Varnel::CoinDrop>();
        coin.AddComponent<Engine::BoxCollider>();
        scene.CreateObject("Mesh", &coin).AddComponent<Engine::MeshRenderer>();
        coin.SetActive(false);
        // The config keeps a pointer to the templates member, which in turn points to the coin in
        // this scene, so both have to live as long as coins are thrown.
        templates.coinDropEffect = &coin;
        Varnel::Pool::Get<Varnel::GameConfig>()->templateConfig = &templates;

        Engine::GameObject& battle = scene.CreateObject("GamePlay");
        auto& group = battle.AddComponent<Varnel::GamePlayGroup>();
        group.LocateGroup();
        sprite = &scene.CreateObject("Effects", &battle).AddComponent<Varnel::GroupEffectSprite>();
        idle = &scene.CreateObject("Idle").AddComponent<Varnel::IdleGroup>();
        idle->LocateGroup();
        Varnel::Pool::Get<Varnel::PlayerSecret>()->goldIdleOnline = 600;
        idle->OnResetAll();
        // Comes last because Throw plays frames itself, and those use both the sprite and the idle
        // group.
        Throw();
    }

    // Old coins are removed first, so repeated throws do not pile up beyond 200.
    void Throw() {
        sprite->RemoveAllCoin();
        for (int i = 0; i < kSplashes; ++i) {
            // The splashes lie in rows of eight, 7 units apart, and the integer division picks the
            // row: splash 13 lands at x = 35, z = 7. The last one, 39, is at x = 49, z = 28.
            sprite->StartCoinSplash(
                kCoinsPerSplash, 10,
                {static_cast<float>(i % 8) * 7.0f, 1.0f, static_cast<float>(i / 8) * 7.0f});
        }
        for (int i = 0; i < 60; ++i) Frame();  // they land
        framesSinceThrow = 0;
    }

    // The clock moves first so that the scene's frame sees the step; the idle group is then
    // updated by hand with the delta the scene measured.
    void Frame() {
        clock.Advance(kFrameSeconds);
        loop.RunFrame();
        idle->OnUpdate(scene.GetTime().DeltaTime());
        ++framesSinceThrow;
    }

    // Declaration order matters: the scene is built on the clock and the loop on the scene.
    Engine::ManualClock clock;
    Engine::Scene scene{clock};
    Engine::FrameLoop loop{scene};
    Varnel::TemplateConfig templates;
    Varnel::GroupEffectSprite* sprite = nullptr;
    Varnel::IdleGroup* idle = nullptr;
    int framesSinceThrow = 0;
};

void BM_CoinFieldFrame200(benchmark::State& state) {
    CoinField field;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // The count is taken only around Frame, so neither the allocations of a new throw nor
        // those of its 60 landing frames enter the sum. PauseTiming keeps their time out as well.
        if (field.framesSinceThrow >= kFramesPerThrow) {
            state.PauseTiming();
            field.Throw();
            state.ResumeTiming();
        }
        const uint64_t before = Bench::AllocationCount();
        field.Frame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    // Read from the live list at the end, so coins that had vanished would show as a number below
    // 200.
    state.counters["coins"] = static_cast<double>(field.sprite->listActiveCoinDrop.size());
}

}  // namespace

BENCHMARK(BM_CoinFieldFrame200)->Unit(benchmark::kMicrosecond);
