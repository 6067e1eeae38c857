/*
 * Measures the time and heap allocations of raising an event to 15 listeners, once with integer
 * parameters and once with a vector, and of getting a record from the pool. Both event benchmarks
 * go through one helper, which builds a scene with an event controller over the listeners, raises
 * the event in the timed loop and then clears the static registries. Allocation counts are the
 * difference between two readings of a global counter, divided by the iterations, so set-up has to
 * finish before the first reading.
 */
#include <functional>
#include <string_view>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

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
        // Reads the parameter back out of its box, so a raise covers unboxing as well as delivery.
        if (gameEvent == Varnel::EventList::GamePlay::UNIT_UPGRADE) handled += param.p1.As<int>();
        if (gameEvent == Varnel::EventList::GamePlay::SPAWN_EFFECT) {
            handled += static_cast<int>(param.p0.As<glm::vec3>().x);
        }
    }
};

struct Record {
    int value = 0;
};

// The battle raises events with vectors in every busy frame: they must box without the heap.
void RaiseTo15Listeners(benchmark::State& state, std::string_view gameEvent,
                        const std::function<Varnel::EventParam()>& makeParam) {
    Varnel::EventController::ResetStatics();
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::GameObject& events = scene.CreateObject("Events");
    // The parent stays inactive until the controller and all 15 children exist, so they become
    // active together.
    events.SetActive(false);
    events.AddComponent<Varnel::EventController>();
    for (int i = 0; i < 15; ++i) scene.CreateObject("Listener", &events).AddComponent<Listener>();
    events.SetActive(true);

    const uint64_t before = Bench::AllocationCount();
    // The parameter is made anew for each raise, so boxing its values is part of both the time and
    // the count.
    for (auto _ : state) Varnel::EventController::RaiseEvent(gameEvent, makeParam());
    state.counters["allocations_per_raise"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    // Controllers holds what the listeners registered of themselves, so it is emptied before the
    // local scene goes away with them.
    Varnel::Controllers::Clear();
    Varnel::EventController::ResetStatics();
}

void BM_RaiseEventTo15Listeners(benchmark::State& state) {
    RaiseTo15Listeners(state, Varnel::EventList::GamePlay::UNIT_UPGRADE,
                       [] { return Varnel::EventParam(nullptr, 3, 120, 1); });
}
BENCHMARK(BM_RaiseEventTo15Listeners);

void BM_RaiseVectorEventTo15Listeners(benchmark::State& state) {
    RaiseTo15Listeners(state, Varnel::EventList::GamePlay::SPAWN_EFFECT,
                       [] { return Varnel::EventParam(nullptr, glm::vec3(1, 0, 2)); });
}
BENCHMARK(BM_RaiseVectorEventTo15Listeners);

void BM_PoolGet(benchmark::State& state) {
    // One get before the count starts, so that whatever the first call sets up for this type isn't
    // charged to the loop.
    Varnel::Pool::Get<Record>();
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(Varnel::Pool::Get<Record>());
    state.counters["allocations_per_get"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    Varnel::Pool::Clear();
}
BENCHMARK(BM_PoolGet);

}  // namespace
