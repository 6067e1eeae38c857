/*
 * Sorts flat lists of balance rows into maps by unit kind, cached on first use, and picks the row
 * a soldier or structure reads. One enemy list feeds three results: a field map, an on-structure
 * map and a single structure row found by a scan. The two lookups at the end choose the source by
 * side, place and player level, then log an error when it holds no fitting row.
 */
#include "config/balance_config.h"

#include <functional>
#include <optional>

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {
namespace {

UnitConfigMap BuildMap(const std::string& assetName, std::string_view cacheName,
                       const std::vector<UnitConfig>& rows,
                       const std::function<bool(const UnitConfig&)>& include) {
    UnitConfigMap map;
    for (const UnitConfig& row : rows) {
        if (!include(row)) continue;
        // emplace leaves an existing entry alone, so the first row stays. The filter runs before
        // it: a kind listed once for the field and once for a structure is no duplicate, as each
        // map takes only one of them.
        if (!map.emplace(row.unitType, row).second)
            Engine::Debug::LogError(fmt::format("{}: duplicate unitType {} in {}, first row kept",
                                                assetName, EnumName(row.unitType), cacheName));
    }
    return map;
}

bool IsField(const UnitConfig& row) {
    return row.buildingType == EnemyBuildingType::None;
}
// The structure row passes this test too, so an on-structure map also holds it, under the key
// None.
bool IsOnBuilding(const UnitConfig& row) {
    return row.buildingType != EnemyBuildingType::None;
}

std::optional<UnitConfig> FindStructureRow(const std::vector<UnitConfig>& rows) {
    for (const UnitConfig& row : rows)
        if (row.unitType == UnitType::None && row.buildingType == EnemyBuildingType::All)
            return row;
    return std::nullopt;
}

}  // namespace

// The map accessors share one cache and one value type, so each needs its own key; a reused key
// would return the other map.
const UnitConfigMap& BalanceConfig::DictAllyUnitConfig() const {
    return SingleCreateIfNotExist<UnitConfigMap>("Ally", [this] {
        return BuildMap(name, "Ally", allyUnitConfig, [](const UnitConfig&) { return true; });
    });
}

const UnitConfigMap& BalanceConfig::DictEnemyUnitConfig() const {
    return SingleCreateIfNotExist<UnitConfigMap>(
        "Enemy", [this] { return BuildMap(name, "Enemy", enemyUnitConfig, IsField); });
}

const UnitConfigMap& BalanceConfig::DictEnemyUnitOnBuildingConfig() const {
    return SingleCreateIfNotExist<UnitConfigMap>("EnemyOnBuilding", [this] {
        return BuildMap(name, "EnemyOnBuilding", enemyUnitConfig, IsOnBuilding);
    });
}

const UnitConfigMap& BalanceConfig::DictEnemyUnitConfigStage1() const {
    return SingleCreateIfNotExist<UnitConfigMap>("EnemyStage1", [this] {
        return BuildMap(name, "EnemyStage1", enemyUnitConfigStage1, IsField);
    });
}

const UnitConfigMap& BalanceConfig::DictEnemyUnitOnBuildingConfigStage1() const {
    return SingleCreateIfNotExist<UnitConfigMap>("EnemyOnBuildingStage1", [this] {
        return BuildMap(name, "EnemyOnBuildingStage1", enemyUnitConfigStage1, IsOnBuilding);
    });
}

const UnitConfig* BalanceConfig::EnemyBuildingConfig() const {
    // The optional is cached even when empty, so a list without a structure row is scanned just
    // once. `row` must stay a reference: the returned pointer leads into the cache entry and lasts
    // as long as that entry.
    const auto& row = SingleCreateIfNotExist<std::optional<UnitConfig>>(
        "EnemyBuildingConfig", [this] { return FindStructureRow(enemyUnitConfig); });
    return row ? &*row : nullptr;
}

const UnitConfig* BalanceConfig::EnemyBuildingConfigStage1() const {
    const auto& row = SingleCreateIfNotExist<std::optional<UnitConfig>>(
        "EnemyBuildingConfigStage1", [this] { return FindStructureRow(enemyUnitConfigStage1); });
    return row ? &*row : nullptr;
}

const UnitConfig* BalanceConfig::GetUnitConfig(UnitType type, bool isAlly, bool isOnBuilding,
                                               int playerLevel) const {
    // Only level 1 itself selects the easier rows; 0 and 2 both read the regular ones. Allies
    // ignore the level.
    const bool isStage1 = playerLevel == 1;
    const UnitConfigMap* map = nullptr;
    std::string_view mapName;
    if (isAlly) {
        map = &DictAllyUnitConfig();
        mapName = "Ally";
    } else if (isOnBuilding) {
        map = isStage1 ? &DictEnemyUnitOnBuildingConfigStage1() : &DictEnemyUnitOnBuildingConfig();
        mapName = isStage1 ? "EnemyOnBuildingStage1" : "EnemyOnBuilding";
    } else {
        map = isStage1 ? &DictEnemyUnitConfigStage1() : &DictEnemyUnitConfig();
        mapName = isStage1 ? "EnemyStage1" : "Enemy";
    }
    const auto found = map->find(type);
    if (found != map->end()) return &found->second;
    Engine::Debug::LogError(
        fmt::format("{}: no row for unitType {} in {}", name, EnumName(type), mapName));
    return nullptr;
}

const UnitConfig* BalanceConfig::GetEnemyBuildingConfig(int playerLevel) const {
    const bool isStage1 = playerLevel == 1;
    const UnitConfig* row = isStage1 ? EnemyBuildingConfigStage1() : EnemyBuildingConfig();
    if (!row)
        Engine::Debug::LogError(
            fmt::format("{}: no structure row (unitType None, buildingType "
                        "All) in {}",
                        name, isStage1 ? "enemyUnitConfigStage1" : "enemyUnitConfig"));
    return row;
}

}  // namespace Varnel
