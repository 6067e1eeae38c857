// One animator step of a battle's worth of soldiers: 2,000 animators of a soldier-like
// controller, some idle, some walking, some attacking with a hit event. The time and the heap
// allocations of one step.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/soldier_body.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_reader.h"
#include "engine/animation/animator_system.h"
#include "engine/clock.h"
#include "engine/scene.h"

namespace {

class HitCounter : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    int hits = 0;
    void OnAnimationEvent(int value) override { hits += value; }
};

void BM_AnimatorStep(benchmark::State& state) {
    std::vector<std::string> errors;
    const Engine::AnimatorController controller =
        *Engine::ReadAnimatorController("soldier", Bench::kSoldierBody, "soldier.json", errors);
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    const int moving = Engine::Animator::StringToHash("Moving");
    const int attack = Engine::Animator::StringToHash("Attack");
    const int attackSpeed = Engine::Animator::StringToHash("AttackSpeed");
    std::vector<Engine::Animator*> animators;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& soldier = scene.CreateObject("Soldier");
        soldier.AddComponent<HitCounter>();
        auto& animator = soldier.AddComponent<Engine::Animator>();
        animator.SetController(&controller);
        animator.SetFloat(attackSpeed, 1.0f + static_cast<float>(i % 5) * 0.25f);
        animators.push_back(&animator);
    }
    int frame = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // a third walk, a third attack every second, a third stand
        for (size_t i = frame % 60; i < animators.size(); i += 60) {
            if (i % 3 == 0) animators[i]->SetBool(moving, (frame / 60) % 2 == 0);
            if (i % 3 == 1) animators[i]->SetTrigger(attack);
        }
        scene.Animators().Step(1.0f / 60.0f);
        ++frame;
    }
    state.counters["allocations_per_step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
}
BENCHMARK(BM_AnimatorStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
