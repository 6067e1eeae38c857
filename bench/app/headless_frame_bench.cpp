// Frames of the shipped game scene as the headless runner plays them: the time of one frame and
// the heap allocations a steady frame makes (none is the goal).

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "bench/support/allocation_counter.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/paths.h"

namespace {

void BM_HeadlessGameFrame(benchmark::State& state) {
    // The autosave every 30 s is a whole save, which the save benchmarks measure; here it would
    // only blur the steady frame.
    setenv("SIEGEWORKS_AUTOSAVE_SECONDS", "0", 1);
    // So is the shown banner's payment every 30 s, an analytics event like any other.
    setenv("SIEGEWORKS_ADS_BANNER_REFRESH_SECONDS", "1000000", 1);
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    GameSession session(clock, def);
    const auto error = session.Load();
    ENGINE_CHECK(!error, "the shipped game scene must load");
    for (int frame = 0; frame < 120; ++frame) {  // past start-up, into the steady state
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    }
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    }
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
}
BENCHMARK(BM_HeadlessGameFrame);

}  // namespace
