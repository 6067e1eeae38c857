// Barrack slots at work: four barracks of one lane train squads, and every frame the lane asks
// whether it may march; a full squad is sent off and the next one trains. The time and the heap
// allocations of such a frame (nobody answers the spawn requests: the barracks alone).

#include <vector>

#include <benchmark/benchmark.h>

#include "base/ally_barrack.h"
#include "base/unit_barrack_stages.h"
#include "battle/game_play_group.h"
#include "bench/support/frame_timing.h"
#include "config/barrack_config.h"
#include "config/game_config.h"
#include "core/controllers.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/display/particle_effect.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace {

// Wires one barrack completely before OnInit and LoadData run: both progress bars, the slot, the
// dust effect, the rally points and the single infantry stage. The caller passes an index from 0
// to 3, one for each entry it puts into the player's building list.
Varnel::AllyBarrack& Furnish(Engine::Scene& scene, Engine::GameObject& parent, int index) {
    Engine::GameObject& root = scene.CreateObject("Barrack", &parent);
    auto& barrack = root.AddComponent<Varnel::AllyBarrack>();
    barrack.m_TrainingProgressObj = &scene.CreateObject("Train", &root);
    barrack.m_ImgProgressTrain = &barrack.m_TrainingProgressObj->AddComponent<Engine::Image>();
    barrack.m_UpgradeProgressObj = &scene.CreateObject("Upgrade", &root);
    barrack.m_ImgProgressUpgrade = &barrack.m_UpgradeProgressObj->AddComponent<Engine::Image>();
    barrack.m_BuildSlot = &scene.CreateObject("Slot", &root);
    barrack.m_PsBuilding =
        &scene.CreateObject("Dust", &root).AddComponent<Engine::ParticleEffect>();
    // Eight points, as many as the largest squadSize entry in the benchmark's table.
    for (int i = 0; i < 8; ++i) {
        barrack.m_TransRallyPoints.push_back(&scene.CreateObject("Point", &root));
    }
    auto& stages = scene.CreateObject("Infantry", &root).AddComponent<Varnel::UnitBarrackStages>();
    stages.unitType = Varnel::UnitType::Infantry;
    stages.ListStage = {&scene.CreateObject("Hut", &root)};
    barrack.listBarrackStages = {&stages};
    // The same lane that the frame asks about with IsReadyMarching(1); the two numbers must change
    // together.
    barrack.laneAttack = 1;
    barrack.buildingIndex = index;
    barrack.OnInit();
    barrack.LoadData(1, Varnel::UnitType::Infantry);
    return barrack;
}

// The pool and the controllers outlive a single benchmark, so both are emptied before the set-up
// and again at the end. The config and the player's data go into the pool before any barrack is
// furnished.
void BM_BarracksTrainingALane(benchmark::State& state) {
    Varnel::Pool::Clear();
    Varnel::Controllers::Clear();
    Varnel::BarrackConfig table;
    table.unitType = Varnel::UnitType::Infantry;
    table.upgradeCost = {50, 100};
    table.upgradeTime = {2.0f, 4.0f};
    table.squadSize = {0, 8};
    table.trainTime = {0.0f, 0.25f};
    Varnel::Pool::Get<Varnel::GameConfig>()->listBarrackConfig = {table};
    Varnel::Pool::Get<Varnel::PlayerSecret>()->listAllyBuilding.assign(4, {1, 1});
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::GameObject& battle = scene.CreateObject("GamePlay");
    auto& group = battle.AddComponent<Varnel::GamePlayGroup>();
    group.LocateGroup();
    for (int i = 0; i < 4; ++i) group.AddAllyBarrack(&Furnish(scene, battle, i));

    int waves = 0;
    // All four barracks advance before the lane is asked, so the answer belongs to this frame.
    // Until the lane is ready the frame ends there; then all four are sent in the same frame and
    // one wave is counted.
    const auto frame = [&] {
        for (Varnel::AllyBarrack* barrack : group.listAllyBarrack) barrack->OnUpdate(1.0f / 60.0f);
        if (!group.IsReadyMarching(1)) return;
        for (Varnel::AllyBarrack* barrack : group.listAllyBarrack) barrack->StartMarching();
        ++waves;
    };
    // 600 steps of 1/60 s give the barracks 10 s of training. That time reaches them only through
    // OnUpdate's argument; the manual clock stands still throughout.
    for (int i = 0; i < 600; ++i) frame();  // warm: a few squads trained and sent
    // Without a wave in the warm-up, the timed frames might show only waiting barracks and no
    // send-off.
    ENGINE_CHECK(waves > 0, "the lane marches in the warm-up");
    Bench::TimeFrames(state, frame);
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
}
BENCHMARK(BM_BarracksTrainingALane);

}  // namespace
