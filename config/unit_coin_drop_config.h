#pragma once
// One coin-drop table: whether fallen soldiers and structures of a side drop gold, how many
// coins and how much.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "config/base_config.h"
#include "config/field_binding.h"
#include "core/game_types.h"

namespace Varnel {

class UnitCoinDropConfig : public BaseConfig {
public:
    struct Param {
        UnitTeam unitTeam = UnitTeam::None;  // the side whose losses the row describes
        EnemyBuildingType buildingType = EnemyBuildingType::None;  // None: soldiers
        float coinValue = 0.0f;       // gold of one coin, in minutes of idle income
        int coinNumber = 1;           // coins of one drop, at least 1
        float coinPercentage = 0.0f;  // chance of a drop, 0..1

        // Draws one number from the shared generator; true when the drop happens. A chance of
        // 1 or more always drops, although the draw may give exactly 1.
        bool CheckRandomDrop() const;
    };

    std::string googleSheetUrl;  // the page the import tool reads
    std::vector<Param> listData;

    // The first Ally row; null when there is none.
    const Param* AllyDropConfig() const;
    // The Enemy rows by buildingType. A second row of one kind is bad content: it logs an error
    // naming the asset and the kind, and the first row wins.
    const std::map<EnemyBuildingType, Param>& EnemyDropConfig() const;
    // The row of a fallen enemy: pass the structure kind of a structure, None for a soldier.
    // Null when the table has no such row.
    const Param* GetEnemyDropConfig(EnemyBuildingType deadStructureType) const;
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::UnitCoinDropConfig::Param>>
VarnelModules::RowFields<Varnel::UnitCoinDropConfig::Param>();
