// Taking a pooled instance and giving it back, as soldiers and projectiles come and go: the
// time and the heap allocations of one round trip once the pool is warm.

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/template/component_registry.h"
#include "engine/template/template_pool.h"

namespace {

class Soldier : public Engine::Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

void BM_PoolTakeAndReturn(benchmark::State& state) {
    Engine::ComponentRegistry::Instance().Register<Soldier>("BenchSoldier");
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::GameObject& prefab = scene.CreateObject("Soldier");
    prefab.AddComponent<Soldier>();
    scene.CreateObject("Body", &prefab);
    prefab.MarkTemplateAsset();
    Engine::GameObject& lane = scene.CreateObject("Lane");
    Engine::TemplatePool& pool = scene.Templates();
    pool.Return(pool.Take(prefab, &lane, {}, glm::quat(1, 0, 0, 0)));

    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::GameObject& soldier = pool.Take(prefab, &lane, {1, 0, 2}, glm::quat(1, 0, 0, 0));
        pool.Return(soldier);
    }
    state.counters["allocations_per_round_trip"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
}
BENCHMARK(BM_PoolTakeAndReturn);

}  // namespace
