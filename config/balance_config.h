#pragma once
// One balance variant: the rows of every ally soldier kind, of the enemy soldiers (in the field
// and on structures) and of the enemy structures, plus the easier rows of level 1.

#include <map>
#include <string>
#include <vector>

#include "config/base_config.h"
#include "config/unit_config.h"
#include "core/game_types.h"

namespace Varnel {

// Where the import tool fetches the three lists.
struct BalanceSheetUrl {
    std::string allyConfig;
    std::string enemyConfig;
    std::string enemyConfigStage1;
};

using UnitConfigMap = std::map<UnitType, UnitConfig>;

class BalanceConfig : public BaseConfig {
public:
    BalanceSheetUrl balanceSheetUrl;
    std::vector<UnitConfig> allyUnitConfig;
    // Field soldiers (buildingType None), soldiers on structures (buildingType not None) and the
    // structure row (unitType None, buildingType All).
    std::vector<UnitConfig> enemyUnitConfig;
    std::vector<UnitConfig> enemyUnitConfigStage1;  // the same kinds of rows, for level 1

    // The maps below are built on first use, keyed by unitType. A second row of one kind is bad
    // content: it logs an error naming the asset and the kind, and the first row wins.
    const UnitConfigMap& DictAllyUnitConfig() const;
    const UnitConfigMap& DictEnemyUnitConfig() const;
    const UnitConfigMap& DictEnemyUnitOnBuildingConfig() const;
    const UnitConfigMap& DictEnemyUnitConfigStage1() const;
    const UnitConfigMap& DictEnemyUnitOnBuildingConfigStage1() const;
    // The first row with unitType None and buildingType All; null when there is none.
    const UnitConfig* EnemyBuildingConfig() const;
    const UnitConfig* EnemyBuildingConfigStage1() const;

    // The row of `type`: the ally map, or for enemies the on-structure or field map, the level-1
    // maps while `playerLevel` is 1. Null (and an error in the log) when the kind has no row.
    const UnitConfig* GetUnitConfig(UnitType type, bool isAlly, bool isOnBuilding,
                                    int playerLevel) const;
    // The structure row shared by every enemy structure; the level-1 row while `playerLevel`
    // is 1. Null (and an error in the log) when the list has none.
    const UnitConfig* GetEnemyBuildingConfig(int playerLevel) const;
};

}  // namespace Varnel
