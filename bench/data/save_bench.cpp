// One whole save of the player's record as DataController makes it: serialise, encrypt and
// commit to the SQLite store; and its parts on their own: serialising, encrypting, loading,
// and the key derivation at start-up.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "data/json_module.h"
#include "data/player_secret.h"
#include "data/secure_prefs_module.h"
#include "data/security_prefs.h"
#include "data/stored_keys.h"
#include "engine/build_settings.h"
#include "engine/memory_stored_settings.h"
#include "engine/paths.h"
#include "engine/sqlite_stored_settings.h"

namespace {

namespace fs = std::filesystem;
using namespace Varnel;

// A player well into the game: every unit kind, a full row of barracks and a stage of
// structures over five milestones.
PlayerSecret LateGameRecord() {
    PlayerSecret record;
    record.lastVersion = "2.0.0";
    record.session = 180;
    record.level = 57;
    record.levelTracking = 57;
    record.levelShowRate = {3, 6, 9};
    record.haveAlreadyRate = true;
    record.isFirstOpen = false;
    record.gold = 1'234'567;
    record.goldIdleOnline = 5400;
    record.currentStage = 3;
    record.oldStage = 3;
    // Called before the units and buildings are filled in, so that nothing it resets can wipe
    // them.
    record.OnNewGame();
    for (UnitType type : kAllUnitTypes) {
        record.UnlockUnit(type);
        // Levels and losses vary with the enum value: a type of value 3 gets level 33 and three
        // dead allies, and one of value 0 gets level 30 and none.
        record.SetLevelUnit(type, true, 30 + static_cast<int>(type));
        for (int i = 0; i < static_cast<int>(type); ++i) record.LogDeadAlly(type);
    }
    record.SetAllUnitLevelOffset(2);
    for (int slot = 0; slot < 8; ++slot)
        record.listAllyBuilding.push_back({12 + slot, 1 + slot % 6});
    // Four structures for each of five milestones: i = 0 gives (0, 57, 150000, 0) and i = 19 gives
    // (4, 57, 169000, 1).
    for (int i = 0; i < 20; ++i) {
        record.listEnemyBuilding.emplace_back(i / 4, 57, 150'000 + i * 1000, i % 3);
    }
    return record;
}

// Loads the build settings from the content directory, so the benchmarks call it before their
// timed loops.
SecurityPrefsDef ShippedDef() {
    return SecurityPrefsDef::FromBuildSettings(Engine::BuildSettings::Load(
        Engine::DefaultContentDir() / Engine::BuildSettings::kContentPath));
}

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a writable string.
        std::string pattern = (fs::temp_directory_path() / "siegeworks-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_WholeSaveToSqlite(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the directory is removed only once
    // the store is gone.
    const TempDir dir;
    Engine::SqliteStoredSettings store(dir.Path());
    const JsonModule json;
    SecurePrefsModule data(store, json, ShippedDef());
    PlayerSecret record = LateGameRecord();
    for (auto _ : state) {
        ++record.session;  // a changed record each time, as in play
        data.SetObject(StoredKeys::PLAYER_DATA_KEY, record);
        if (!data.Save()) state.SkipWithError("save failed");
    }
    // The size of the plain JSON, before encryption, measured outside the timed loop.
    state.counters["record_bytes"] = static_cast<double>(json.ToJson(record).size());
}
BENCHMARK(BM_WholeSaveToSqlite)->Unit(benchmark::kMicrosecond);

void BM_SerialiseRecord(benchmark::State& state) {
    const JsonModule json;
    const PlayerSecret record = LateGameRecord();
    for (auto _ : state) benchmark::DoNotOptimize(json.ToJson(record));
}
BENCHMARK(BM_SerialiseRecord)->Unit(benchmark::kMicrosecond);

// The record is stored once and then read back from an in-memory store, which keeps SQLite out of
// the timing. Each iteration also builds the default PlayerSecret passed as the fallback, and that
// cost is included.
void BM_LoadRecord(benchmark::State& state) {
    Engine::MemoryStoredSettings store;
    const JsonModule json;
    SecurePrefsModule data(store, json, ShippedDef());
    data.SetObject(StoredKeys::PLAYER_DATA_KEY, LateGameRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            data.GetObject<PlayerSecret>(StoredKeys::PLAYER_DATA_KEY, PlayerSecret()));
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

// The text is serialised once up front, so the loop times only the protected write, under the same
// key each time. Throughput is counted in bytes of plain JSON, not of what ends up stored.
void BM_ProtectedSetInMemory(benchmark::State& state) {
    Engine::MemoryStoredSettings store;
    const JsonModule json;
    SecurePrefsModule data(store, json, ShippedDef());
    const std::string text = json.ToJson(LateGameRecord());
    for (auto _ : state) data.SetString(StoredKeys::PLAYER_DATA_KEY, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProtectedSetInMemory)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivationAtStart(benchmark::State& state) {
    Engine::MemoryStoredSettings store;
    const SecurityPrefsDef def = ShippedDef();
    for (auto _ : state) {
        // A new object in every iteration, since the work being timed happens when it is
        // constructed. The definition is loaded once outside the loop, and reading the salt keeps
        // the result in use.
        const SecurityPrefs prefs(store, def);
        benchmark::DoNotOptimize(prefs.KeyNameSalt());
    }
}
BENCHMARK(BM_KeyDerivationAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace
