#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_behaviour.h"
#include "core/pool.h"
#include "engine/clock.h"
#include "engine/scene.h"

namespace {

class Listener : public Varnel::GameBehaviour,
                 public Varnel::IController,
                 public Varnel::IEventListener {
public:
    int handled = 0;
    void LocateController() override { Varnel::Controllers::Add(this); }
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) override {
        if (gameEvent == Varnel::EventList::GamePlay::UNIT_UPGRADE) handled += param.p1.As<int>();
    }
};

struct Record {
    int value = 0;
};

void BM_RaiseEventTo15Listeners(benchmark::State& state) {
    Varnel::EventController::ResetStatics();
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::GameObject& events = scene.CreateObject("Events");
    events.SetActive(false);
    events.AddComponent<Varnel::EventController>();
    for (int i = 0; i < 15; ++i) scene.CreateObject("Listener", &events).AddComponent<Listener>();
    events.SetActive(true);

    const Varnel::EventParam param(nullptr, 3, 120, 1);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Varnel::EventController::RaiseEvent(Varnel::EventList::GamePlay::UNIT_UPGRADE, param);
    }
    state.counters["allocations_per_raise"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    Varnel::Controllers::Clear();
    Varnel::EventController::ResetStatics();
}
BENCHMARK(BM_RaiseEventTo15Listeners);

void BM_PoolGet(benchmark::State& state) {
    Varnel::Pool::Get<Record>();
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(Varnel::Pool::Get<Record>());
    state.counters["allocations_per_get"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    Varnel::Pool::Clear();
}
BENCHMARK(BM_PoolGet);

}  // namespace
