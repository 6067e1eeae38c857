// A tap on a button with a few listeners, as the HUD gets every second: the time and the heap
// allocations of one click.

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/ui/button.h"

namespace {

void BM_ButtonClick(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    auto& button = scene.CreateObject("Button").AddComponent<Engine::Button>();
    int clicks = 0;
    for (int i = 0; i < 4; ++i) button.onClick.AddListener([&clicks] { ++clicks; });
    button.Click();

    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(button.Click());
    state.counters["allocations_per_click"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_ButtonClick);

}  // namespace
