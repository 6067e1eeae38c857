/*
 * Builds the balance table once for each balance version and turns unusable cells into lines of
 * text. CheckBalanceContent loads the content, fixes the coin drop versions, then switches the
 * active balance version in a loop; one Checker watches the same config by reference and gathers
 * faults over the whole loop. PageNames supplies the file name to put into a fault. Faults are
 * merged by table, subject, column and kind of fault, so Violations has to run after the last
 * version. Load errors come first in the result and do not stop the table checks.
 */
#include "app/balance_check.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "app/balance_table.h"
#include "config/content_loader.h"
#include "config/content_tables.h"
#include "data/game.h"
#include "engine/file_read.h"
#include "engine/json_read.h"

namespace Varnel {
namespace {

using Column = BalanceColumn;

// The content pages by the asset and field they fill, so that a fault names the file to edit.
class PageNames {
public:
    // A settings file that cannot be read or parsed leaves the map empty without an error of its
    // own; Of then answers with asset and field names.
    explicit PageNames(const std::filesystem::path& contentDir) {
        const Engine::FileReadResult read =
            Engine::ReadWholeFile(contentDir / "settings/game_config.json");
        if (!read.Ok()) return;
        const Engine::JsonReadResult parsed = Engine::ParseJson(read.text);
        if (!parsed.Ok()) return;
        for (ContentTable& table : ListContentTables(parsed.document))
            files_[{table.assetName, table.field}] = table.file;
    }

    // The file, or the asset and field when the settings name none.
    std::string Of(const std::string& asset, const std::string& field) const {
        // Without an entry, asset "GameConfig" and field "listAllyCoinVaro" give the text
        // "GameConfig listAllyCoinVaro".
        const auto found = files_.find({asset, field});
        return found != files_.end() ? found->second : fmt::format("{} {}", asset, field);
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> files_;
};

// An empty cell gives nullopt, which is different from a zero: the checks skip the first and judge
// the second.
std::optional<double> Number(const BalanceCell& cell) {
    if (const int* value = std::get_if<int>(&cell)) return *value;
    if (const float* value = std::get_if<float>(&cell)) return *value;
    return std::nullopt;
}

bool IsCoinColumn(Column column) {
    return column == Column::CoinValue || column == Column::CoinNumber ||
           column == Column::CoinPercentage;
}

// Relies on the enum order: the columns from BarrackBuildCost to TrainTime must stay contiguous,
// since a column put between them would have its faults blamed on the barrack's table.
bool IsBarrackColumn(Column column) {
    return column >= Column::BarrackBuildCost && column <= Column::TrainTime;
}

// Must live across all versions, because faults_ and index_ merge what the versions have in
// common. It keeps references, so config and pages have to outlive it.
class Checker {
public:
    Checker(const GameConfig& config, const PageNames& pages) : config_(config), pages_(pages) {}

    void CheckActiveVersion();
    std::vector<std::string> Violations() const;

private:
    // One line of the report. The set keeps levels sorted and unique, which gives both the lowest
    // level and the count of the others.
    struct Fault {
        std::string where;  // table, kind
        std::string what;   // column and the fault, at the first level reported
        std::set<int> levels;
    };

    std::string Table(const BalanceRow& row, Column column) const;
    std::string Subject(const BalanceRow& row, Column column) const;
    // isFall: a price below the one of the level before; else a value that is unusable.
    void Report(const BalanceRow& row, Column column, bool isFall, const std::string& what);

    const GameConfig& config_;
    const PageNames& pages_;
    std::vector<Fault> faults_;
    // table, subject, column and kind of a fault, so that its repeats are counted, not listed
    std::map<std::tuple<std::string, std::string, Column, bool>, size_t> index_;
};

// Picks the source by column first and by row second, because one row mixes values from several
// tables: an ally row takes its hit points from the balance table, its training time from the
// barrack's and its coins from the drop table.
std::string Checker::Table(const BalanceRow& row, Column column) const {
    if (IsBarrackColumn(column))
        return pages_.Of(fmt::format("BarrackConfig {}", row.kind), "table");
    if (IsCoinColumn(column)) {
        const UnitCoinDropConfig* drops =
            row.team == "ally" ? config_.allyDropCoinConfig : config_.enemyCoinDropConfig;
        return pages_.Of(drops ? drops->name : "", "listData");
    }
    if (column == Column::LevelRatioCoin) return pages_.Of("GameConfig", "listAllyCoinVaro");
    if (row.table == "idleGold") return "idle gold (headquarters, gold mine)";
    // BalanceConfig is not null here: the builder gives no rows without one, and this is called
    // only for a row.
    return pages_.Of(config_.BalanceConfig->name, std::string(row.table));
}

// The structure kinds share one statistics row, so a bad hit point value there gets one subject
// instead of one for each kind. Coins differ by kind, so there the kind stays in the name.
std::string Checker::Subject(const BalanceRow& row, Column column) const {
    if (row.place == "structure")
        return IsCoinColumn(column) ? fmt::format("{} structure", row.kind) : "structure row";
    if (row.place == "onStructure") return fmt::format("{} on a structure", row.kind);
    return std::string(row.kind);
}

void Checker::Report(const BalanceRow& row, Column column, bool isFall, const std::string& what) {
    const auto key = std::make_tuple(Table(row, column), Subject(row, column), column, isFall);
    // The index stored is the size before the push, which is the place the new fault takes. An
    // index stays valid when the vector grows, where a pointer would not.
    const auto [found, isNew] = index_.try_emplace(key, faults_.size());
    if (isNew)
        faults_.push_back({fmt::format("{}, {}", std::get<0>(key), std::get<1>(key)),
                           fmt::format("{}: {}", BalanceColumnName(column), what),
                           {}});
    // A table that several versions share is seen once a version; its levels count once.
    faults_[found->second].levels.insert(row.level);
}

// Reads whichever balance version is active in config_, so the caller must set it first.
void Checker::CheckActiveVersion() {
    BalanceTableDef def;
    def.firstLevel = 1;
    def.lastLevel = kBalanceCheckLastLevel;
    def.isDataUpgradeAllyV2 = Game{}.isDataUpgradeAllyV2;
    const std::vector<BalanceRow> rows = BuildBalanceTable(config_, def);
    for (size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& row = rows[i];
        // Rows of one kind come level after level, so the previous row is the level before.
        const BalanceRow* before =
            i > 0 && rows[i - 1].level + 1 == row.level ? &rows[i - 1] : nullptr;
        for (size_t c = 0; c < kBalanceColumnCount; ++c) {
            const auto column = static_cast<Column>(c);
            const std::optional<double> value = Number(row[column]);
            if (!value) continue;
            // Tested before the sign, so that negative infinity is reported as not finite and not
            // also as negative.
            if (!std::isfinite(*value)) {
                Report(row, column, false, "is not a finite number");
            } else if (*value < 0) {
                Report(row, column, false, fmt::format("{} is negative", *value));
            }
            // Applies to the idle upgrade price as well as the unit's. Equal prices pass; 120
            // after 150 is a fall. The comparison still runs after a fault above, so a price can
            // be both negative and falling, which makes two faults.
            const bool isGrowingPrice =
                column == Column::UnitUpgradeCost || column == Column::IdleUpgradeCost;
            if (!isGrowingPrice || !before) continue;
            const std::optional<double> previous = Number((*before)[column]);
            if (previous && *value < *previous)
                Report(row, column, true,
                       fmt::format("{} is below {} at level {}", *value, *previous, before->level));
        }
    }
}

// Keeps the order in which faults were first seen. Levels 12, 13 and 14 print as level 12 "and at
// 2 more levels".
std::vector<std::string> Checker::Violations() const {
    std::vector<std::string> lines;
    for (const Fault& fault : faults_) {
        std::string line =
            fmt::format("{}, level {}, {}", fault.where, *fault.levels.begin(), fault.what);
        if (fault.levels.size() > 1)
            line += fmt::format(" (and at {} more levels)", fault.levels.size() - 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

BalanceCheckResult CheckBalanceContent(const std::filesystem::path& contentDir) {
    ContentLoadResult loaded = LoadContent(contentDir);
    BalanceCheckResult result;
    result.violations = loaded.errors;
    GameConfig& config = loaded.gameConfig;
    const Game game;
    // Coin drops follow a new game record and stay the same for every balance version checked.
    // They are set before the loop because the table builder reads the active drop tables.
    config.SetDropCoinConfig(game.enemyCoinDropVersion, game.allyCoinDropVersion);
    const PageNames pages(contentDir);
    Checker checker(config, pages);
    result.versionCount = static_cast<int>(config.listBalanceConfig.size());
    // Versions count from 1, so the list's size is itself the last version.
    for (int version = 1; version <= result.versionCount; ++version) {
        config.SetBalanceConfig(version);
        checker.CheckActiveVersion();
    }
    const std::vector<std::string> faults = checker.Violations();
    result.violations.insert(result.violations.end(), faults.begin(), faults.end());
    return result;
}

}  // namespace Varnel
