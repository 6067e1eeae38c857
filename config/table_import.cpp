/*
 * Checks a spreadsheet page and, if it passes, writes it over the content page of its table.
 * ImportContentTable picks the row class from the table's kind and hands over to ImportAs, which
 * reads the present rows, previews the conversion, lets the game's loader try the page, converts
 * it for good and writes it last. Each refusal returns before the write, so a refused page leaves
 * the file as it was.
 */
#include "config/table_import.h"

#include <fmt/format.h>

#include "config/ally_coin_varo.h"
#include "config/barrack_level.h"
#include "config/content_loader.h"
#include "config/csv_writer.h"
#include "config/enemy_building_level_offset.h"
#include "config/google_sheet_utility.h"
#include "config/online_gold_config.h"
#include "config/progress_reward_config.h"
#include "config/unit_coin_drop_config.h"
#include "config/unit_config.h"
#include "engine/atomic_file.h"
#include "engine/file_read.h"
#include "engine/log.h"

namespace Varnel {
namespace {

namespace Sheet = VarnelModules::GoogleSheetUtility;

// The rows the content page holds now; none when it is missing or does not convert.
template <class Row>
std::vector<Row> CurrentRows(const std::filesystem::path& file) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(file);
    // An unreadable page counts as holding no rows, without a warning; the change count is then
    // the number of imported rows.
    if (!read.Ok()) return {};
    const VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(read.text);
    // Wraps a CSV error in an empty conversion so that the check below covers both kinds of
    // failure.
    auto conversion = csv.error.empty() ? Sheet::ConvertTable<Row>(csv.rows)
                                        : Sheet::TableConversion<Row>{{}, csv.error};
    if (!conversion.error.empty()) {
        Engine::Debug::LogWarning(fmt::format(
            "{}: the current page does not convert ({}); every imported row counts as a change",
            file.string(), conversion.error));
        return {};
    }
    return std::move(conversion.rows);
}

// The game's loader run over the content with `csv` in place of the table's page: its errors
// about that page, in order.
std::vector<std::string> GameRefusals(const std::filesystem::path& contentDir,
                                      const ContentTable& table, std::string_view csv) {
    const ContentPage candidate{table.file, csv};
    const ContentLoadResult loaded = LoadContent(contentDir, nullptr, &candidate);
    std::vector<std::string> refusals;
    // Errors about other pages are left out, so faults they already have do not block this import.
    const std::string prefix = table.file + ": ";
    for (const std::string& error : loaded.errors)
        if (error.starts_with(prefix)) refusals.push_back(error);
    return refusals;
}

void WarnUnknownHeaders(const ContentTable& table, const std::vector<std::string>& headers) {
    for (const std::string& header : headers)
        Engine::Debug::LogWarning(
            fmt::format("{}: the column \"{}\" names no field of {}; it is ignored", table.file,
                        header, table.field));
}

template <class Row>
TableImportResult ImportAs(const std::filesystem::path& contentDir, const ContentTable& table,
                           const VarnelModules::CsvTable& page) {
    const std::filesystem::path file = contentDir / table.file;
    TableImportResult result;
    std::vector<Row> rows = CurrentRows<Row>(file);
    // ParseCSVToAsset replaces rows, so the change count needs this copy of the old ones.
    const std::vector<Row> before = rows;
    // An empty table would leave the game without it: refuse it before anything is counted.
    const auto preview = Sheet::ConvertTable<Row>(page);
    // A failed preview also has no rows, but it passes on to ParseCSVToAsset below, which logs the
    // failing cell.
    if (preview.error.empty() && preview.rows.empty()) {
        result.error = fmt::format(
            "{}: the page holds no row (no header names a field of {}, or every row is blank)",
            table.file, table.field);
        return result;
    }
    // One text serves both the loader's trial and the write, so what was checked is what lands in
    // the file.
    const std::string csv = VarnelModules::WriteCsv(page);
    if (preview.error.empty()) {
        // A preview without an error proves that page[0] exists, since ConvertTable refuses an
        // empty table.
        WarnUnknownHeaders(table, Sheet::MatchHeaders<Row>(page[0]).unknownHeaders);
        if (const auto refusals = GameRefusals(contentDir, table, csv); !refusals.empty()) {
            result.error = fmt::format("the game would not load the page: {}", refusals[0]);
            if (refusals.size() > 1)
                result.error += fmt::format(" (and {} more above)", refusals.size() - 1);
            return result;
        }
    }
    if (!Sheet::ParseCSVToAsset(page, table.assetName, rows)) {
        result.error =
            fmt::format("{}: the page does not convert (see the error above)", table.file);
        return result;
    }
    if (auto failure = Engine::WriteFileAtomically(file, csv)) {
        result.error = std::move(*failure);
        return result;
    }
    result.isSuccess = true;
    // Rows are compared by index: 3 old and 5 new rows with one differing pair count 2 + 1 = 3,
    // and a row inserted at the top can make each later pair differ.
    result.changeCount = Sheet::CalculateChange(&before, &rows);
    result.rowCount = rows.size();
    return result;
}

}  // namespace

TableImportResult ImportContentTable(const std::filesystem::path& contentDir,
                                     const ContentTable& table,
                                     const VarnelModules::CsvTable& page) {
    TableImportResult result;
    // Turns the runtime kind into a compile-time row class. A new kind needs its own case and a
    // row class with RowFields, used by ConvertTable, and RowToJson, used by CalculateChange.
    switch (table.kind) {
        case TableKind::Unit:
            result = ImportAs<UnitConfig>(contentDir, table, page);
            break;
        case TableKind::CoinDrop:
            result = ImportAs<UnitCoinDropConfig::Param>(contentDir, table, page);
            break;
        case TableKind::IdleGold:
            result = ImportAs<OnlineGoldConfig>(contentDir, table, page);
            break;
        case TableKind::LevelOffset:
            result = ImportAs<EnemyBuildingLevelOffset>(contentDir, table, page);
            break;
        case TableKind::ProgressReward:
            result = ImportAs<ProgressRewardConfig>(contentDir, table, page);
            break;
        case TableKind::Barrack:
            result = ImportAs<BarrackLevel>(contentDir, table, page);
            break;
        case TableKind::AllyCoinVaro:
            result = ImportAs<AllyCoinVaro>(contentDir, table, page);
            break;
    }
    // ImportAs just fills in error; logging it here gives a failed import one closing line, which
    // follows the cell's own line when the conversion failed.
    if (!result.error.empty()) Engine::Debug::LogError(result.error);
    return result;
}

}  // namespace Varnel
