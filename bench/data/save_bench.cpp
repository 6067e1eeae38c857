// The protected save: a ~4 KB record text encrypted through SecurePrefsModule into the SQLite
// store and committed, and its parts (the cipher alone, the key derivation at start-up).

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "data/secure_prefs_module.h"
#include "data/stored_keys.h"
#include "engine/check.h"
#include "engine/memory_stored_settings.h"
#include "engine/paths.h"
#include "engine/sqlite_stored_settings.h"

namespace {

namespace fs = std::filesystem;
using namespace Varnel;

// This bench stores text, never objects.
class NoJson final : public IJsonService {
public:
    std::string WriteDocument(const JsonDocument&) const override {
        Engine::FailCheck("the save bench stores text only", __FILE__, __LINE__);
    }
    JsonDocument ReadDocument(std::string_view) const override {
        Engine::FailCheck("the save bench stores text only", __FILE__, __LINE__);
    }
};

// A record shaped like the player's save: unit kinds, barrack slots and enemy structures.
std::string RecordText() {
    JsonDocument record = {{"lastVersion", "0.1.0"},
                           {"session", 42},
                           {"level", 57},
                           {"gold", 1234567},
                           {"currentStage", 3}};
    for (const char* kind : {"Infantry", "Archer", "Tanker", "Cannon", "Hammer", "Sniper"}) {
        record["dictAllyUnit"][kind] = {{"type", 1}, {"level", 31}, {"isUnlocked", true}};
    }
    for (int slot = 0; record.dump().size() < 4096; ++slot) {
        record["listEnemyBuilding"].push_back({{"milestone", slot / 3},
                                               {"level", 57},
                                               {"curHP", 120000 + slot},
                                               {"maxHP", 150000},
                                               {"lane", slot % 3},
                                               {"isDestroyed", false},
                                               {"IsAlive", true}});
    }
    return record.dump();
}

SecurityPrefsDef ShippedDef() {
    return SecurityPrefsDef::FromBuildSettings(Engine::BuildSettings::Load(
        Engine::DefaultContentDir() / Engine::BuildSettings::kContentPath));
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "siegeworks-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_ProtectedSaveToSqlite(benchmark::State& state) {
    const TempDir dir;
    Engine::SqliteStoredSettings store(dir.Path());
    const NoJson json;
    SecurePrefsModule data(store, json, ShippedDef());
    const std::string text = RecordText();
    for (auto _ : state) {
        data.SetString(StoredKeys::PLAYER_DATA_KEY, text);
        if (!data.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["record_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProtectedSaveToSqlite)->Unit(benchmark::kMicrosecond);

void BM_ProtectedSetInMemory(benchmark::State& state) {
    Engine::MemoryStoredSettings store;
    const NoJson json;
    SecurePrefsModule data(store, json, ShippedDef());
    const std::string text = RecordText();
    for (auto _ : state) data.SetString(StoredKeys::PLAYER_DATA_KEY, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProtectedSetInMemory)->Unit(benchmark::kMicrosecond);

void BM_ProtectedGetInMemory(benchmark::State& state) {
    Engine::MemoryStoredSettings store;
    const NoJson json;
    SecurePrefsModule data(store, json, ShippedDef());
    data.SetString(StoredKeys::PLAYER_DATA_KEY, RecordText());
    for (auto _ : state) benchmark::DoNotOptimize(data.GetString(StoredKeys::PLAYER_DATA_KEY, ""));
}
BENCHMARK(BM_ProtectedGetInMemory)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivationAtStart(benchmark::State& state) {
    Engine::MemoryStoredSettings store;
    const SecurityPrefsDef def = ShippedDef();
    for (auto _ : state) {
        const SecurityPrefs prefs(store, def);
        benchmark::DoNotOptimize(prefs.KeyNameSalt());
    }
}
BENCHMARK(BM_KeyDerivationAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace
