// The attack search of soldiers on one field of 2,000 damageable objects (two teams, two lanes
// and lane 0, every milestone, some dead, immortal or switched off), by the scan and by the
// ground grid. Every answer of the grid is checked against the scan before or after timing,
// never assumed. Allocations are counted per search.

#include <vector>

#include <benchmark/benchmark.h>

#include "battle/base_damageable.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "bench/support/allocation_counter.h"
#include "core/pool.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace {

class FieldObject : public Varnel::BaseDamageable {};

struct Query {
    Varnel::UnitTeam team;
    glm::vec3 at;
    int lane;
};

constexpr int kObjects = 2000;
constexpr float kAgroRange = 6.0f;

class Field {
public:
    Field() {
        Varnel::Pool::Clear();
        Engine::GameObject& battle = scene.CreateObject("GamePlay");
        group = &battle.AddComponent<Varnel::GamePlayGroup>();
        group->LocateGroup();
        auto& stage = scene.CreateObject("Stage", &battle).AddComponent<Varnel::StageComponent>();
        stage.SetCurMilestoneCache(1, 1);
        stage.SetCurMilestoneCache(2, 2);
        group->curStage = &stage;
        Engine::GameObject* parents[] = {&scene.CreateObject("Allies", &battle),
                                         &scene.CreateObject("Enemies", &battle)};
        Engine::Random random(5);
        for (int i = 0; i < kObjects; ++i) {
            const bool isAlly = i % 2 == 0;
            auto& object = scene.CreateObject("Damageable", parents[isAlly ? 0 : 1])
                               .AddComponent<FieldObject>();
            scene.CreateObject("Body", &object.GetGameObject());
            object.unitTeam = isAlly ? Varnel::UnitTeam::Ally : Varnel::UnitTeam::Enemy;
            object.laneAttack = random.Range(0, 10) == 0 ? 0 : 1 + random.Range(0, 2);
            object.milestone = random.Range(0, 3);
            object.maxHitPoint = 100;
            object.hitPoint = random.Range(0, 10) == 0 ? 0 : 100;
            object.isImmortal = random.Range(0, 20) == 0;
            object.Transform().SetPosition(
                {random.Range(-20.0f, 20.0f), 0, random.Range(-100.0f, 100.0f)});
            if (random.Range(0, 20) == 0) object.GetGameObject().SetActive(false);
            group->AddStructure(&object);
            objects.push_back(&object);
            steps.push_back({random.Range(-0.05f, 0.05f), 0, random.Range(-0.1f, 0.1f)});
        }
        for (const FieldObject* object : objects) {
            const Varnel::UnitTeam seeker = object->unitTeam;
            queries.push_back({seeker, object->CurrentWorldPos(), object->laneAttack});
        }
    }

    // Every object walks a little; at the field's ends it turns back.
    void Move() {
        for (size_t i = 0; i < objects.size(); ++i) {
            glm::vec3 pos = objects[i]->CurrentWorldPos() + steps[i];
            if (pos.x < -20 || pos.x > 20) steps[i].x = -steps[i].x;
            if (pos.z < -100 || pos.z > 100) steps[i].z = -steps[i].z;
            objects[i]->Transform().SetPosition(pos);
            queries[i].at = pos;
        }
    }
    // What object i does to its transform in a battle frame: half turn towards their target,
    // a tenth sink and rise a little as falling bodies, the rest stand.
    void Write(size_t i, int frame) {
        FieldObject& object = *objects[i];
        if (i % 2 == 0) {
            object.Transform().Rotate({0, 7, 0});
        } else if (i % 10 == 1) {
            glm::vec3 pos = object.CurrentWorldPos();
            pos.y = -0.02f * static_cast<float>(frame % 50);
            object.Transform().SetPosition(pos);
            queries[i].at = pos;
        }
    }
    Varnel::BaseDamageable* Scan(const Query& q) {
        return group->SeekTargetAttackScan(q.team, kAgroRange, q.at, q.lane);
    }
    Varnel::BaseDamageable* Grid(const Query& q) {
        return group->SeekTargetAttack(q.team, kAgroRange, q.at, q.lane);
    }
    // Both ways over every query; returns how many found a target.
    int CheckAll() {
        int found = 0;
        for (const Query& q : queries) {
            Varnel::BaseDamageable* byScan = Scan(q);
            ENGINE_CHECK(Grid(q) == byScan, "the grid chose another target than the scan");
            found += byScan ? 1 : 0;
        }
        return found;
    }

    Engine::ManualClock clock;
    Engine::Scene scene{clock};
    Varnel::GamePlayGroup* group = nullptr;
    std::vector<FieldObject*> objects;
    std::vector<glm::vec3> steps;
    std::vector<Query> queries;
};

template <bool kGrid>
void SearchSteadyField(benchmark::State& state) {
    Field field;
    const int found = field.CheckAll();
    size_t next = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        const Query& q = field.queries[next];
        next = next + 1 == field.queries.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(kGrid ? field.Grid(q) : field.Scan(q));
    }
    state.counters["allocations_per_search"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
    state.counters["searches_with_target"] = found;
}
void BM_SeekTargetScan2000(benchmark::State& state) {
    SearchSteadyField<false>(state);
}
void BM_SeekTargetGrid2000(benchmark::State& state) {
    SearchSteadyField<true>(state);
}
BENCHMARK(BM_SeekTargetScan2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekTargetGrid2000)->Unit(benchmark::kMicrosecond);

// A frame of the battle: everyone moves, then every object searches once; the grid is built
// again at the first search after the moves. The frame's answers are checked after timing.
template <bool kGrid>
void SearchMovingField(benchmark::State& state) {
    Field field;
    field.CheckAll();
    field.Move();  // one moved frame before timing, as a running battle has had
    field.CheckAll();
    std::vector<Varnel::BaseDamageable*> answers(field.queries.size());
    uint64_t allocations = 0;
    for (auto _ : state) {
        field.Move();
        const uint64_t before = Bench::AllocationCount();
        for (size_t i = 0; i < field.queries.size(); ++i) {
            answers[i] = kGrid ? field.Grid(field.queries[i]) : field.Scan(field.queries[i]);
        }
        allocations += Bench::AllocationCount() - before;
        state.PauseTiming();
        for (size_t i = 0; i < field.queries.size(); ++i) {
            ENGINE_CHECK(answers[i] == field.Scan(field.queries[i]),
                         "the grid chose another target than the scan");
        }
        state.ResumeTiming();
    }
    const double searches = static_cast<double>(state.iterations()) * field.queries.size();
    state.counters["allocations_per_search"] = static_cast<double>(allocations) / searches;
    state.counters["searches_per_frame"] = static_cast<double>(field.queries.size());
}
void BM_SeekTargetScanMovingFrame(benchmark::State& state) {
    SearchMovingField<false>(state);
}
void BM_SeekTargetGridMovingFrame(benchmark::State& state) {
    SearchMovingField<true>(state);
}
BENCHMARK(BM_SeekTargetScanMovingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekTargetGridMovingFrame)->Unit(benchmark::kMillisecond);

// A frame in which every object in turn writes its transform and then searches, as soldiers
// do in their update; batched, the same writes all come before the searches. Each answer is
// checked afterwards by replaying the frame from its saved start with the scan.
template <bool kGrid, bool kInterleaved>
void SearchWritingFrame(benchmark::State& state) {
    Field field;
    field.CheckAll();
    const size_t count = field.queries.size();
    std::vector<Varnel::BaseDamageable*> answers(count);
    std::vector<glm::vec3> start(count);
    uint64_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < count; ++i) start[i] = field.objects[i]->CurrentWorldPos();
        state.ResumeTiming();
        if (!kInterleaved) {
            for (size_t i = 0; i < count; ++i) field.Write(i, frame);
        }
        const uint64_t before = Bench::AllocationCount();
        for (size_t i = 0; i < count; ++i) {
            if (kInterleaved) field.Write(i, frame);
            answers[i] = kGrid ? field.Grid(field.queries[i]) : field.Scan(field.queries[i]);
        }
        allocations += Bench::AllocationCount() - before;
        state.PauseTiming();
        for (size_t i = 0; i < count; ++i) field.objects[i]->Transform().SetPosition(start[i]);
        if (!kInterleaved) {
            for (size_t i = 0; i < count; ++i) field.Write(i, frame);
        }
        for (size_t i = 0; i < count; ++i) {
            if (kInterleaved) field.Write(i, frame);
            ENGINE_CHECK(answers[i] == field.Scan(field.queries[i]),
                         "the grid chose another target than the scan");
        }
        ++frame;
        state.ResumeTiming();
    }
    const double searches = static_cast<double>(state.iterations()) * count;
    state.counters["allocations_per_search"] = static_cast<double>(allocations) / searches;
}
void BM_SeekTargetScanWritingFrame(benchmark::State& state) {
    SearchWritingFrame<false, true>(state);
}
void BM_SeekTargetGridBatchedWritingFrame(benchmark::State& state) {
    SearchWritingFrame<true, false>(state);
}
void BM_SeekTargetGridInterleavedWritingFrame(benchmark::State& state) {
    SearchWritingFrame<true, true>(state);
}
BENCHMARK(BM_SeekTargetScanWritingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekTargetGridBatchedWritingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekTargetGridInterleavedWritingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
