/*
 * Writes an autoplay run into two CSV tables, one row per level and one per game minute. Open
 * prepares the folder, opens both files and writes their headers, and only then hands out a
 * report; the Add methods append rows after that. Header and row are built by separate functions,
 * so a column added, moved or dropped in one needs the same change in the other. Failures come
 * back as false or null, with a text that names the file or folder.
 */
#include "app/progression_report.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/autoplay_bot.h"
#include "base/ally_barrack.h"
#include "base/idle_group.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "core/pool.h"
#include "data/player_secret.h"

namespace fs = std::filesystem;

namespace {

// One column per unit kind, in the order of kAllUnitTypes. The cells below must follow that order,
// whether counted by AppendAlive or taken from the arrays of an AutoplayLevel.
std::vector<std::string> KindColumns(std::string_view prefix) {
    std::vector<std::string> columns;
    for (const Varnel::UnitType type : Varnel::kAllUnitTypes)
        columns.push_back(fmt::format("{}{}", prefix, Varnel::EnumName(type)));
    return columns;
}

std::string Capitalised(std::string_view name) {
    std::string text(name);
    // toupper is undefined for negative values, which a plain char can hold, hence the unsigned
    // cast. Only the first letter changes: "unit" becomes "Unit", as in "spentUnit".
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// LevelRow fills these columns in the same order. The chart script reads seconds as the third
// column and goldEarned and goldSpent by name.
std::string LevelsHeader() {
    std::vector<std::string> columns = {"level",     "stage",   "seconds",
                                        "goldStart", "goldEnd", "goldPerMinuteStart"};
    for (size_t i = 0; i < Varnel::kGoldSourceNames.size(); ++i) {
        // LevelRow skips the same source; skipping it on one side only would shift every later
        // cell by one column.
        if (static_cast<Varnel::GoldSource>(i) == Varnel::GoldSource::Purchase) continue;
        columns.push_back("earned" + Capitalised(Varnel::kGoldSourceNames[i]));
    }
    columns.insert(columns.end(), {"goldEarned", "goldSpent"});
    for (const std::string_view purchase : kPurchaseNames)
        columns.push_back("spent" + Capitalised(purchase));
    for (const std::string_view purchase : kPurchaseNames) {
        // Unit upgrades have a spent column but no bought column; the unitLevels columns give them
        // by kind instead. LevelRow skips PurchaseKind::UnitUpgrade, so "unit" must sit at that
        // index in kPurchaseNames.
        if (purchase != "unit") columns.push_back("bought" + Capitalised(purchase));
    }
    columns.push_back("kindChanges");
    // Four blocks in the order of the last four Append calls in LevelRow; "lost" holds allies and
    // "killed" enemies.
    for (auto* names : {"unitLevels", "unitLevelStart", "lost", "killed"}) {
        const std::vector<std::string> kinds = KindColumns(names);
        columns.insert(columns.end(), kinds.begin(), kinds.end());
    }
    return fmt::format("{}\n", fmt::join(columns, ","));
}

// AddMinute writes cells in this order. barrackLevels is a single column however many barracks
// stand.
std::string TimelineHeader() {
    std::vector<std::string> columns = {"minute", "level", "gold", "goldPerMinute"};
    for (auto* side : {"ally", "enemy"}) {
        const std::vector<std::string> kinds = KindColumns(side);
        columns.insert(columns.end(), kinds.begin(), kinds.end());
    }
    columns.push_back("barrackLevels");
    return fmt::format("{}\n", fmt::join(columns, ","));
}

// Adds one cell per element, zeros included, so the container must have as many elements as the
// header has columns for it.
template <class Counts>
void Append(std::vector<std::string>& cells, const Counts& counts) {
    for (const auto count : counts) cells.push_back(std::to_string(count));
}

std::string LevelRow(const AutoplayLevel& level) {
    std::vector<std::string> cells = {
        std::to_string(level.level),          std::to_string(level.stage),
        fmt::format("{:.3f}", level.seconds), std::to_string(level.goldStart),
        std::to_string(level.goldEnd),        std::to_string(level.goldPerMinuteStart)};
    for (size_t i = 0; i < level.ledger.gold.size(); ++i) {
        if (static_cast<Varnel::GoldSource>(i) != Varnel::GoldSource::Purchase)
            cells.push_back(std::to_string(level.ledger.gold[i]));
    }
    cells.push_back(std::to_string(level.GoldEarned()));
    cells.push_back(std::to_string(level.GoldSpent()));
    Append(cells, level.purchases.spent);
    for (size_t i = 0; i < level.purchases.count.size(); ++i) {
        if (static_cast<PurchaseKind>(i) != PurchaseKind::UnitUpgrade)
            cells.push_back(std::to_string(level.purchases.count[i]));
    }
    cells.push_back(std::to_string(level.purchases.kindChanges));
    Append(cells, level.purchases.unitLevels);
    Append(cells, level.unitLevelStart);
    Append(cells, level.ledger.alliesLost);
    Append(cells, level.ledger.enemiesKilled);
    return fmt::format("{}\n", fmt::join(cells, ","));
}

// Kinds without a unit still get a 0, which keeps the columns aligned. Being in the list is what
// counts as alive, as no health is looked at, and every pointer in it must be valid.
void AppendAlive(std::vector<std::string>& cells, const std::vector<Varnel::BaseUnit*>& units) {
    for (const Varnel::UnitType type : Varnel::kAllUnitTypes) {
        const auto alive = std::count_if(units.begin(), units.end(), [type](const auto* unit) {
            return unit->unitType() == type;
        });
        cells.push_back(std::to_string(alive));
    }
}

}  // namespace

std::unique_ptr<ProgressionReport> ProgressionReport::Open(const fs::path& folder, bool force,
                                                           std::string& error) {
    std::error_code code;
    // A folder that exists is refused even when empty, unless force is set.
    if (fs::exists(folder, code) && !force) {
        error = fmt::format("the report folder {} exists; add --force to write over its report",
                            folder.string());
        return nullptr;
    }
    fs::create_directories(folder, code);
    // Only the code tells failure apart: create_directories also returns false when the folder
    // already exists, as it may with force.
    if (code) {
        error =
            fmt::format("cannot make the report folder {}: {}", folder.string(), code.message());
        return nullptr;
    }
    const auto open = [&](std::string_view name) -> File {
        const fs::path path = folder / name;
        // Mode "wb" empties an existing file, so with force the old tables are lost at this point,
        // while other files in the folder stay.
        File file(std::fopen(path.c_str(), "wb"));
        if (!file) error = fmt::format("cannot write {}: {}", path.string(), std::strerror(errno));
        return file;
    };
    File levels = open(kLevelsFile);
    if (!levels) return nullptr;
    File timeline = open(kTimelineFile);
    if (!timeline) return nullptr;
    auto report =
        std::make_unique<ProgressionReport>(folder, std::move(levels), std::move(timeline));
    // Writing the headers now makes a disk that takes no data fail here, before the run has begun.
    if (!report->WriteRow(report->levels_.get(), kLevelsFile, LevelsHeader()) ||
        !report->WriteRow(report->timeline_.get(), kTimelineFile, TimelineHeader())) {
        // The text is taken over before the return destroys the report that holds it.
        error = report->Error();
        return nullptr;
    }
    return report;
}

ProgressionReport::ProgressionReport(fs::path folder, File levels, File timeline)
    : folder_(std::move(folder)), levels_(std::move(levels)), timeline_(std::move(timeline)) {}

bool ProgressionReport::WriteRow(std::FILE* file, std::string_view name, const std::string& row) {
    // Flushing after each row hands it to the system at once, so finished rows survive if the
    // process dies, and a full disk shows at the row it stops.
    if (std::fwrite(row.data(), 1, row.size(), file) == row.size() && std::fflush(file) == 0)
        return true;
    error_ = fmt::format("cannot write {}: {}", (folder_ / name).string(), std::strerror(errno));
    return false;
}

bool ProgressionReport::AddLevel(const AutoplayLevel& level) {
    return WriteRow(levels_.get(), kLevelsFile, LevelRow(level));
}

// Objects missing from the pool give zeros rather than no row, so each minute asked for has its
// line even when no battle is loaded.
bool ProgressionReport::AddMinute(int64_t minute) {
    const Varnel::PlayerSecret* player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    const Varnel::IdleGroup* idle = Varnel::Pool::Get<Varnel::IdleGroup>();
    const Varnel::GamePlayGroup* gamePlay = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    std::vector<std::string> cells = {std::to_string(minute),
                                      std::to_string(player ? player->level : 0),
                                      std::to_string(player ? player->gold : 0),
                                      std::to_string(idle ? idle->PaidGoldPerMin() : 0)};
    std::vector<std::string> levels;
    if (gamePlay) {
        AppendAlive(cells, gamePlay->listAllyUnit);
        AppendAlive(cells, gamePlay->listEnemyUnit);
        for (const Varnel::AllyBarrack* barrack : gamePlay->listAllyBarrack)
            levels.push_back(std::to_string(barrack->level));
    } else {
        // Stands in for the two AppendAlive calls: with three unit kinds, the 4 cells would grow
        // to 10.
        cells.resize(cells.size() + 2 * Varnel::kAllUnitTypes.size(), "0");
    }
    // Levels 3, 1 and 2 become the one cell "3 1 2"; commas would split it into columns. Without
    // barracks the cell is empty, but its comma is still written.
    cells.push_back(fmt::format("{}", fmt::join(levels, " ")));
    return WriteRow(timeline_.get(), kTimelineFile, fmt::format("{}\n", fmt::join(cells, ",")));
}
