// One tween step of 2,000 running tweens, as a busy battle and interface hold them: pushes,
// coin paths, fades, label moves and a sequence of interface slides. The time and the heap
// allocations of one step, once every tween has started.

#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/allocation_counter.h"
#include "engine/clock.h"
#include "engine/display/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kLong = 1e6f;  // seconds: nothing ends while measured

void BM_TweenStep(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::TweenSystem& tweens = scene.Tweens();
    const auto count = static_cast<int>(state.range(0));
    int made = 0;  // tweens, counting those inside sequences
    for (int i = 0; made < count; ++i) {
        Engine::GameObject& object = scene.CreateObject("Target");
        const auto x = static_cast<float>(i % 50);
        switch (i % 5) {
            case 0:
                tweens.Move(object, {x, 0, 5}, kLong).SetEase(Engine::Ease::OutCirc);
                ++made;
                break;
            case 1: {
                const std::array<glm::vec3, 3> path = {glm::vec3(x, 0, 0), glm::vec3(x, 2, 1),
                                                       glm::vec3(x, 0, 2)};
                tweens.Path(object, path, kLong).SetEase(Engine::Ease::Linear);
                ++made;
                break;
            }
            case 2:
                tweens.Fade(object.AddComponent<Engine::MeshRenderer>(), 0.0f, kLong);
                ++made;
                break;
            case 3:
                tweens.Scale(object, {2, 2, 2}, kLong).SetEase(Engine::Ease::InBack).SetId(i);
                ++made;
                break;
            case 4: {
                auto& rect = object.AddComponent<Engine::RectTransform>();
                Engine::Sequence slide = tweens.CreateSequence();
                slide.Append(tweens.AnchorPos(rect, {x, 300}, kLong))
                    .Join(tweens.Rotate(object, {0, 90, 0}, kLong))
                    .AppendCallback([] {});
                made += 2;
                break;
            }
        }
    }
    const auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        scene.GetTime().BeginFrame();
        tweens.Step();
    };
    frame();  // every tween starts: paths build their curves
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocations_per_step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    state.counters["tweens"] = made;
}
BENCHMARK(BM_TweenStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
