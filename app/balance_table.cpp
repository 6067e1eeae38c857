/*
 * Computes the balance table from the active configuration and turns it into CSV cells.
 * BuildBalanceTable runs a TableBuilder once; its Add methods choose the sources for each group of
 * rows, and AddLevels repeats a head row over the levels and lets a callback fill the columns of
 * that group. A cell that nobody fills stays empty and becomes empty text. The rows come out
 * grouped by kind with levels rising, an order the balance check relies on to compare neighbours.
 * Column names, cells and the BalanceColumn enum share one order.
 */
#include "app/balance_table.h"

#include <fmt/format.h>

#include "base/idle_group.h"

namespace Varnel {
namespace {

// Indexed by the enum's value, so a new column needs its name at the same position here.
constexpr std::array<std::string_view, kBalanceColumnCount> kColumnNames = {
    "hitPoints",          "attack",           "attackSpeed",      "cooldownAttack",
    "attackRange",        "agroRange",        "moveSpeed",        "aoe",
    "unitUpgradeCost",    "barrackBuildCost", "barrackBuildTime", "barrackUpgradeCost",
    "barrackUpgradeTime", "squadSize",        "trainTime",        "coinValue",
    "coinNumber",         "coinPercentage",   "levelRatioCoin",   "idleGoldPerMinAdded",
    "idleUpgradeCost",
};
// A missing name would leave the last element empty, which stops the build. The assertion sees
// only the count; the order has to be kept by hand.
static_assert(!kColumnNames.back().empty(), "name every BalanceColumn, in its order");

// The order here is the order of the structure rows in the table.
constexpr std::array<EnemyBuildingType, 4> kStructureKinds = {
    EnemyBuildingType::Gate, EnemyBuildingType::Barrack, EnemyBuildingType::Castle,
    EnemyBuildingType::Tower};

using Column = BalanceColumn;

// Holds references to config and def, so it must not outlive them, and gathers all groups into
// rows_.
class TableBuilder {
public:
    TableBuilder(const GameConfig& config, const BalanceTableDef& def)
        : config_(config), def_(def) {}

    std::vector<BalanceRow> Build();

private:
    void AddAllies(const BalanceConfig& balance);
    void AddIdleGold();
    void AddEnemies(const UnitConfigMap& field, const UnitConfigMap& onStructure,
                    const UnitConfig* structure, std::string_view table);
    // One row a level of `row`'s statistics; `fill` adds the columns of its kind.
    template <class Fill>
    void AddLevels(const BalanceRow& head, const UnitConfig* row, bool withStats, Fill fill);
    void SetStats(BalanceRow& out, const UnitConfig& row) const;
    static void SetCoins(BalanceRow& out, const UnitCoinDropConfig::Param* drop);

    const GameConfig& config_;
    const BalanceTableDef& def_;
    std::vector<BalanceRow> rows_;
};

// Good for one call, since the rows are moved out at the end. Without an active balance table the
// result is empty, even for the idle gold rows, which take nothing from it.
std::vector<BalanceRow> TableBuilder::Build() {
    const BalanceConfig* balance = config_.BalanceConfig;
    if (!balance) return {};
    if (def_.withAllies) {
        AddAllies(*balance);
        AddIdleGold();
    }
    if (def_.withEnemies) {
        AddEnemies(balance->DictEnemyUnitConfig(), balance->DictEnemyUnitOnBuildingConfig(),
                   balance->EnemyBuildingConfig(), "enemyUnitConfig");
        // The stage 1 enemies have the same kinds and places as those above; only the table name
        // tells the two sets apart.
        AddEnemies(balance->DictEnemyUnitConfigStage1(),
                   balance->DictEnemyUnitOnBuildingConfigStage1(),
                   balance->EnemyBuildingConfigStage1(), "enemyUnitConfigStage1");
    }
    // rows_ is a member, so a plain return would copy it.
    return std::move(rows_);
}

// A null row adds nothing, which is how a kind absent from a map drops out of the table. Both ends
// of the range are included: levels 5 to 7 add three rows.
template <class Fill>
void TableBuilder::AddLevels(const BalanceRow& head, const UnitConfig* row, bool withStats,
                             Fill fill) {
    if (!row) return;
    for (int level = def_.firstLevel; level <= def_.lastLevel; ++level) {
        // The reference holds only until rows_ grows again, so `fill` must not add rows.
        BalanceRow& out = rows_.emplace_back(head);
        // Must be set before SetStats and `fill`, which read the level from the row.
        out.level = level;
        out[Column::HitPoints] = row->Hitpoint(level, def_.isDataUpgradeAllyV2);
        // Off for structures, whose rows carry hit points and coins but no fighting statistics.
        if (withStats) SetStats(out, *row);
        fill(out);
    }
}

// Only attack is computed from the level; the other values repeat on every row of the kind.
void TableBuilder::SetStats(BalanceRow& out, const UnitConfig& row) const {
    out[Column::Attack] = row.Attack(out.level, def_.isDataUpgradeAllyV2);
    out[Column::AttackSpeed] = row.attackSpeed;
    out[Column::CooldownAttack] = row.cooldownAttack;
    out[Column::AttackRange] = row.attackRange;
    out[Column::AgroRange] = row.agroRange;
    out[Column::MoveSpeed] = row.moveSpeed;
    out[Column::Aoe] = row.aoe;
}

// Without a drop entry the three cells stay empty, so "no drop data" does not look like a drop of
// 0 coins.
void TableBuilder::SetCoins(BalanceRow& out, const UnitCoinDropConfig::Param* drop) {
    if (!drop) return;
    out[Column::CoinValue] = drop->coinValue;
    out[Column::CoinNumber] = drop->coinNumber;
    out[Column::CoinPercentage] = drop->coinPercentage;
}

BalanceRow Head(std::string_view team, std::string_view table, std::string_view kind,
                std::string_view place) {
    BalanceRow row;
    row.team = team;
    row.table = table;
    row.kind = kind;
    row.place = place;
    return row;
}

const UnitConfig* Find(const UnitConfigMap& map, UnitType type) {
    const auto found = map.find(type);
    return found == map.end() ? nullptr : &found->second;
}

void TableBuilder::AddAllies(const BalanceConfig& balance) {
    // One drop entry serves all ally kinds, so it is looked up once, outside the loop.
    const UnitCoinDropConfig::Param* drop =
        config_.allyDropCoinConfig ? config_.allyDropCoinConfig->AllyDropConfig() : nullptr;
    for (UnitType type : kAllUnitTypes) {
        const BarrackConfig* barrack = config_.GetBarrackConfig(type);
        const BalanceRow head = Head("ally", "allyUnitConfig", EnumName(type), "field");
        AddLevels(head, Find(balance.DictAllyUnitConfig(), type), true, [&](BalanceRow& out) {
            out[Column::UnitUpgradeCost] = UnitConfig::UpgradeCost(out.level);
            if (barrack) {
                // Level 0 holds the price and time of building, so these two columns repeat on
                // every row. The row for level 5 takes its upgrade price, squad size and training
                // time from level 5.
                const BarrackLevel build = barrack->LevelAt(0);
                const BarrackLevel current = barrack->LevelAt(out.level);
                out[Column::BarrackBuildCost] = build.upgradeCost;
                out[Column::BarrackBuildTime] = build.upgradeTime;
                // Where no further upgrade is possible the cells stay empty, as a 0 would read as
                // a free upgrade.
                if (barrack->CanUpgrade(out.level)) {
                    out[Column::BarrackUpgradeCost] = current.upgradeCost;
                    out[Column::BarrackUpgradeTime] = current.upgradeTime;
                }
                out[Column::SquadSize] = current.squadSize;
                out[Column::TrainTime] = current.trainTime;
            }
            SetCoins(out, drop);
            // Stands apart from the drop entry, so it is filled even when there are no ally drops.
            out[Column::LevelRatioCoin] = config_.GetAllyCoinVaroValue(type, out.level);
        });
    }
}

// The headquarters and the gold mine raise one idle level between them.
void TableBuilder::AddIdleGold() {
    // Has its own loop because there is no unit row behind it: AddLevels would need one for the
    // hit points, which stay empty here.
    for (int level = def_.firstLevel; level <= def_.lastLevel; ++level) {
        BalanceRow& out = rows_.emplace_back(Head("ally", "idleGold", "IdleGold", "headquarters"));
        out.level = level;
        // Gold and price are computed from the level alone, so they are the same for every balance
        // version.
        out[Column::IdleGoldPerMinAdded] = IdleGroup::GetIdleGoldValue(level);
        out[Column::IdleUpgradeCost] = IdleGroup::UpgradeCost(level);
    }
}

// Called once for each enemy set, with rows in the order field, on structures, structures.
void TableBuilder::AddEnemies(const UnitConfigMap& field, const UnitConfigMap& onStructure,
                              const UnitConfig* structure, std::string_view table) {
    const UnitCoinDropConfig* drops = config_.enemyCoinDropConfig;
    // Gives null when no enemy drop table is active, which SetCoins takes as nothing to fill.
    // Units in the field use the entry for None, since they belong to no structure.
    const auto dropOf = [drops](EnemyBuildingType type) {
        return drops ? drops->GetEnemyDropConfig(type) : nullptr;
    };
    for (UnitType type : kAllUnitTypes)
        AddLevels(Head("enemy", table, EnumName(type), "field"), Find(field, type), true,
                  [&](BalanceRow& out) { SetCoins(out, dropOf(EnemyBuildingType::None)); });
    // Soldiers on structures cannot fall, so they drop nothing.
    for (UnitType type : kAllUnitTypes)
        AddLevels(Head("enemy", table, EnumName(type), "onStructure"), Find(onStructure, type),
                  true, [](BalanceRow&) {});
    // Every structure shares the one row; only its coins differ by kind.
    for (EnemyBuildingType kind : kStructureKinds)
        AddLevels(Head("enemy", table, EnumName(kind), "structure"), structure, false,
                  [&](BalanceRow& out) { SetCoins(out, dropOf(kind)); });
}

}  // namespace

// A cell holds an int, a float or nothing; the last gives an empty CSV field, not a 0.
std::string BalanceCellText(const BalanceCell& cell) {
    if (const int* value = std::get_if<int>(&cell)) return fmt::format("{}", *value);
    if (const float* value = std::get_if<float>(&cell)) return fmt::format("{}", *value);
    return "";
}

std::string_view BalanceColumnName(BalanceColumn column) {
    return kColumnNames[static_cast<size_t>(column)];
}

const BalanceCell& BalanceRow::operator[](BalanceColumn column) const {
    return cells[static_cast<size_t>(column)];
}

BalanceCell& BalanceRow::operator[](BalanceColumn column) {
    return cells[static_cast<size_t>(column)];
}

std::vector<BalanceRow> BuildBalanceTable(const GameConfig& config, const BalanceTableDef& def) {
    return TableBuilder(config, def).Build();
}

// The first row is the header, and every row below must add its cells in the same order: five that
// identify the row, then one for each column of the enum.
VarnelModules::CsvTable BalanceTableCells(const std::vector<BalanceRow>& rows) {
    VarnelModules::CsvTable table;
    // This reference is last used before the loop adds rows, because growing the table could
    // invalidate it.
    std::vector<std::string>& header = table.emplace_back();
    for (std::string_view name : {"team", "table", "kind", "place", "level"})
        header.emplace_back(name);
    for (std::string_view name : kColumnNames) header.emplace_back(name);
    for (const BalanceRow& row : rows) {
        std::vector<std::string>& cells = table.emplace_back();
        for (std::string_view text : {row.team, row.table, row.kind, row.place})
            cells.emplace_back(text);
        cells.push_back(fmt::format("{}", row.level));
        for (const BalanceCell& cell : row.cells) cells.push_back(BalanceCellText(cell));
    }
    return table;
}

}  // namespace Varnel
