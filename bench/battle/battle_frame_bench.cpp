// One whole battle frame of 2,000 soldiers, as the headless runner plays it: the skirmish arena
// with the shipped soldier and projectile templates, its camps switched off and 1,000 soldiers
// of the six kinds a side spawned on two lanes instead. The frame is the event controller's
// update of every battle object (soldiers and projectiles), then the engine's tweens, navigation
// and animation. Nobody falls, so after the warm-up (90 s of game time, in which the pools of
// projectiles, effects and tweens grow to the battle's peak) every frame is a steady one; the
// counters give the time's context, read from the field rather than assumed: the soldiers per
// state, the projectiles in flight and the damage dealt per frame.

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "battle/skirmish_building.h"
#include "battle/spawn_controller.h"
#include "bench/support/frame_timing.h"
#include "core/controllers.h"
#include "core/pool.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/paths.h"

namespace {

using Varnel::UnitState;
using Varnel::UnitTeam;

constexpr int kPerSide = 1000;
constexpr int kColumns = 25;  // a side's block: 25 across, 40 deep
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHitPoints = 2'000'000'000;  // nobody falls

class Battle {
public:
    Battle() {
        // The autosave is a whole save, which the save benchmarks measure.
        setenv("SIEGEWORKS_AUTOSAVE_SECONDS", "0", 1);
        const auto error = session.Load();
        ENGINE_CHECK(!error, "the skirmish arena must load");
        // The camps spawn at their start, in the first frame: they stay out of this battle.
        for (auto* camp : session.GetScene().FindObjectsOfType<Varnel::SkirmishBuilding>()) {
            camp->GetGameObject().SetActive(false);
        }
        Frame();
        group = Varnel::Pool::Get<Varnel::GamePlayGroup>();
        auto* spawn = Varnel::Controllers::Get<Varnel::SpawnController>();
        ENGINE_CHECK(spawn, "the arena has a spawn controller");
        for (int slot = 0; slot < kPerSide; ++slot) {
            Spawn(*spawn, UnitTeam::Ally, slot);
            Spawn(*spawn, UnitTeam::Enemy, slot);
        }
    }

    void Frame() {
        clock.Advance(kFrame);
        session.RunFrame();
    }
    int64_t DamageTaken() const {
        int64_t taken = 0;
        for (const auto* list : {&group->listAllyUnit, &group->listEnemyUnit}) {
            for (const Varnel::BaseUnit* unit : *list) taken += kHitPoints - unit->hitPoint;
        }
        return taken;
    }
    int Soldiers() const {
        return static_cast<int>(group->listAllyUnit.size() + group->listEnemyUnit.size());
    }
    int InState(UnitState state) const {
        int count = 0;
        for (const auto* list : {&group->listAllyUnit, &group->listEnemyUnit}) {
            for (const Varnel::BaseUnit* unit : *list) count += unit->UnitState == state;
        }
        return count;
    }
    int Projectiles() const { return static_cast<int>(group->listProjectile.size()); }

private:
    // Each side a block of rows behind its line, the west half on lane 1, the east on lane 2.
    void Spawn(Varnel::SpawnController& spawn, UnitTeam team, int slot) {
        const int column = slot % kColumns;
        const int row = slot / kColumns;
        const float side = team == UnitTeam::Ally ? -1.0f : 1.0f;
        const glm::vec3 at{-9.6f + 0.8f * static_cast<float>(column), 0.0f,
                           side * (3.0f + 0.45f * static_cast<float>(row))};
        const int lane = column < kColumns / 2 ? 1 : 2;
        Varnel::BaseUnit* unit = spawn.SpawnUnit(
            team, Varnel::kAllUnitTypes[static_cast<size_t>(slot) % Varnel::kAllUnitTypes.size()],
            3, 0, at, at, slot, glm::quat(1, 0, 0, 0), false, lane);
        ENGINE_CHECK(unit, "the shipped templates make every kind");
        unit->hitPoint = unit->maxHitPoint = kHitPoints;
    }

    static SessionDef Arena() {
        SessionDef def;
        def.contentDir = Engine::DefaultContentDir();
        def.sceneName = "scenes/skirmish";
        def.seed = 7;
        return def;
    }

    Engine::ManualClock clock;
    GameSession session{clock, Arena()};
    Varnel::GamePlayGroup* group = nullptr;
};

void BM_BattleFrame2000Soldiers(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 5400; ++i) battle.Frame();  // paths planned, the lines met, pools grown
    const int64_t before = battle.DamageTaken();
    Bench::TimeFrames(state, [&battle] { battle.Frame(); });
    state.counters["damage_per_frame"] = static_cast<double>(battle.DamageTaken() - before) /
                                         static_cast<double>(state.iterations());
    state.counters["soldiers"] = battle.Soldiers();
    state.counters["attacking"] = battle.InState(UnitState::Attack);
    state.counters["marching"] = battle.InState(UnitState::March);
    state.counters["scanning"] = battle.InState(UnitState::Scan);
    state.counters["projectiles"] = battle.Projectiles();
    ENGINE_CHECK(battle.Soldiers() == 2 * kPerSide, "nobody falls in this battle");
    ENGINE_CHECK(battle.DamageTaken() > before, "the soldiers stopped fighting");
}
BENCHMARK(BM_BattleFrame2000Soldiers)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
