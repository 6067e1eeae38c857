// The autoplay bot's first three levels of the shipped game, from a new player's save: how many
// times faster than real time the headless game plays them (game seconds per wall second).
// Loading the content is left out; building each level's stage is in.

#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "app/autoplay_bot.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"

namespace {

void BM_AutoplayLevels1To3(benchmark::State& state) {
    setenv("SIEGEWORKS_AUTOSAVE_SECONDS", "0", 1);  // the saves have benchmarks of their own
    const Engine::QuitSignals signals;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::ManualClock clock;
        SessionDef def;
        def.contentDir = Engine::DefaultContentDir();  // no data folder: a new save in memory
        AutoplayBot bot(clock, def, AutoplayOptions{3, 7200.0});
        const auto loaded = bot.Load();
        ENGINE_CHECK(!loaded, "the shipped game scene must load");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const auto error = bot.Run(signals, AutoplayHooks{});
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ENGINE_CHECK(!error && bot.LevelsWon() == 3, "the bot must win the first three levels");
        gameSeconds += static_cast<double>(bot.Driver().Frame()) * SessionDriver::kFrameSeconds;
        bot.Quit();
    }
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_AutoplayLevels1To3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
