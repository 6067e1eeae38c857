#pragma once
// The designers' balance table: the statistics and prices of every unit kind and enemy
// structure per level, each number taken from the configuration function the game reads it by.

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/csv_reader.h"
#include "config/game_config.h"

namespace Varnel {

// The number columns, in the order of the header. Only the idle rows fill the idle columns.
enum class BalanceColumn {
    HitPoints,
    Attack,
    AttackSpeed,         // hundredths of the animation speed, as in the table
    CooldownAttack,      // seconds
    AttackRange,         // hundredths of a world unit
    AgroRange,           // hundredths of a world unit
    MoveSpeed,           // hundredths of a world unit per second
    Aoe,                 // hundredths of a world unit; 0: one target
    UnitUpgradeCost,     // gold from this level to the next, with no level offset
    BarrackBuildCost,    // gold
    BarrackBuildTime,    // seconds
    BarrackUpgradeCost,  // gold from this barrack level to the next; empty at the highest
    BarrackUpgradeTime,  // seconds
    SquadSize,
    TrainTime,            // seconds per soldier
    CoinValue,            // minutes of idle gold per coin
    CoinNumber,           // coins per drop
    CoinPercentage,       // chance of a drop, 0..1
    LevelRatioCoin,       // gold a fallen ally of this level drops under the level-ratio rule
    IdleGoldPerMinAdded,  // gold per minute the headquarters or gold-mine upgrade adds
    IdleUpgradeCost,      // gold of that upgrade at this idle level
    Count
};

inline constexpr size_t kBalanceColumnCount = static_cast<size_t>(BalanceColumn::Count);

// The header names of the number columns, by BalanceColumn.
std::string_view BalanceColumnName(BalanceColumn column);

// Empty where a value does not apply to the row (no barrack for enemies, no coin for an
// immortal soldier, no step beyond a barrack's highest level).
using BalanceCell = std::variant<std::monostate, int, float>;

// The cell as the CSV writes it: the number, or empty.
std::string BalanceCellText(const BalanceCell& cell);

struct BalanceRow {
    std::string_view team;   // "ally" or "enemy"
    std::string_view table;  // the balance list: allyUnitConfig, enemyUnitConfig(Stage1)
    std::string_view kind;   // the unit kind, the structure kind, or "IdleGold"
    std::string_view place;  // "field", "onStructure", "structure" or "headquarters"
    int level = 1;
    std::array<BalanceCell, kBalanceColumnCount> cells;

    const BalanceCell& operator[](BalanceColumn column) const;
    BalanceCell& operator[](BalanceColumn column);
};

struct BalanceTableDef {
    int firstLevel = 1;
    int lastLevel = 50;
    bool withAllies = true;
    bool withEnemies = true;
    bool isDataUpgradeAllyV2 = false;  // the game record's switch for the tenth-level bonus
};

// The rows of the active balance variant and coin-drop tables of `config`: allies kind by kind
// and the idle gold the headquarters and gold mine share,
// then the enemies' field soldiers, soldiers on structures and structures, first of the usual
// rows, then of the level-1 rows; each with every level of the range.
std::vector<BalanceRow> BuildBalanceTable(const GameConfig& config, const BalanceTableDef& def);

// The rows as CSV cells under their header row.
VarnelModules::CsvTable BalanceTableCells(const std::vector<BalanceRow>& rows);

}  // namespace Varnel
