// Navigation on a stage-sized ground (40 x 200 m with blocks): one step of 2,000 walking agents,
// and a wave of 500 agents all given new destinations in one frame, served within the
// planner's per-frame budget. Allocations are counted per step; a steady step makes none.

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/scene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

Engine::GroundShape StageGround() {
    Engine::GroundShape shape;
    shape.boxes = {{0, 0, 40, 200}};
    shape.blockedBoxes = {
        {-10, -60, 12, 6}, {10, -20, 12, 6}, {0, 0, 6, 6}, {-8, 20, 14, 6}, {8, 60, 12, 6}};
    return shape;
}

class Stage {
public:
    Stage() {
        Engine::GameObject& ground = scene.CreateObject("Ground");
        ground.SetActive(false);
        ground.AddComponent<Engine::WalkableGround>().shape = StageGround();
        ground.SetActive(true);
        ENGINE_CHECK(navigation.ActiveMesh(), "the bench ground must build");
    }
    // Agents in rows across the ground near z, each facing +z.
    void AddAgents(int count, float z, float speed) {
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& object = scene.CreateObject("Soldier");
            object.GetTransform().SetPosition({-18.0f + 36.0f * (i % 50) / 49.0f, 0, z - i / 50});
            auto& agent = object.AddComponent<Engine::NavAgent>();
            agent.speed = speed;
            agents.push_back(&agent);
        }
    }
    int StepUntilServed() {
        int frames = 0;
        while (navigation.Planner().QueuedCount() > 0) {
            navigation.Step(kStep);
            ++frames;
        }
        return frames;
    }

    Engine::ManualClock clock;
    Engine::Scene scene{clock};
    Engine::NavigationSystem& navigation = scene.Navigation();
    std::vector<Engine::NavAgent*> agents;
};

void BM_NavigationStep2000Walking(benchmark::State& state) {
    Stage stage;
    stage.AddAgents(2000, -60.0f, 0.05f);  // slow enough to be walking for the whole bench
    for (size_t i = 0; i < stage.agents.size(); ++i) {
        const glm::vec3 from = stage.agents[i]->GetTransform().Position();
        stage.agents[i]->SetDestination({-from.x, 0, 95.0f - static_cast<float>(i % 7)});
    }
    const int servedIn = stage.StepUntilServed();
    stage.navigation.Step(kStep);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) stage.navigation.Step(kStep);
    state.counters["allocations_per_step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    int walking = 0;
    for (const Engine::NavAgent* agent : stage.agents) walking += agent->HasPath() ? 1 : 0;
    state.counters["walking_agents"] = walking;
    state.counters["frames_to_plan_2000"] = servedIn;
}
BENCHMARK(BM_NavigationStep2000Walking)->Unit(benchmark::kMicrosecond);

// Alternates the wave between two sets of destinations, so every iteration plans anew.
void SendWave(Stage& stage, int64_t round) {
    const float z = round % 2 == 0 ? 80.0f : -80.0f;
    for (size_t i = 0; i < stage.agents.size(); ++i) {
        stage.agents[i]->SetDestination({-18.0f + 36.0f * (i % 37) / 36.0f, 0, z - i % 5});
    }
}

// 500 agents that have walked one wave already, so that every timed wave plans each path anew.
struct WaveStage : Stage {
    static constexpr int kAgents = 500;
    WaveStage() {
        AddAgents(kAgents, -20.0f, 0.0f);
        SendWave(*this, 1);
        StepUntilServed();
    }
    void SendNextWave() { SendWave(*this, round++); }
    int64_t round = 0;
};

// The frame in which 500 agents ask for paths at once.
void BM_NavigationWave500FirstFrame(benchmark::State& state) {
    WaveStage stage;
    int64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        stage.SendNextWave();
        const uint64_t before = Bench::AllocationCount();
        stage.navigation.Step(kStep);
        allocations += Bench::AllocationCount() - before;
        state.PauseTiming();
        frames += 1 + stage.StepUntilServed();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames_until_all_served"] = static_cast<double>(frames) / n;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_NavigationWave500FirstFrame)->Unit(benchmark::kMicrosecond);

// Every frame of the wave, from the requests to the last path served.
void BM_NavigationWave500AllFrames(benchmark::State& state) {
    WaveStage stage;
    int64_t frames = 0;
    uint64_t allocations = 0;  // of the wave's own work, not of the benchmark's loop
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        stage.SendNextWave();
        frames += stage.StepUntilServed();
        allocations += Bench::AllocationCount() - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames_until_all_served"] = static_cast<double>(frames) / n;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["paths_per_frame"] = WaveStage::kAgents * n / static_cast<double>(frames);
}
BENCHMARK(BM_NavigationWave500AllFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
