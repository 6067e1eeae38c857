/*
 * Replaces the attribution event table with imported rows and counts what changed.
 * FindEventTablePage first decides whether a table name means the page that the services settings
 * point to; its result then tells ImportEventTable which file to write. The rows go through
 * AdjustAnalyticEventConfig and back out through ToPage, as does the old file, so both sides are
 * compared in the same form and mere differences of spelling in the old CSV do not count.
 */
#include "app/event_table_import.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/csv_writer.h"
#include "engine/atomic_file.h"
#include "engine/file_read.h"
#include "engine/json_read.h"
#include "services/controller/services_config_file.h"
#include "services/revenue/adjust_analytic_event_config.h"

namespace {

using Varnel::AdjustAnalyticEventConfig;

std::string Switch(bool isOn) {
    return isOn ? "TRUE" : "FALSE";
}

// The order of the cells must follow the header above them: each setting comes as a pair, Android
// first, then iOS.
VarnelModules::CsvTable ToPage(const AdjustAnalyticEventConfig& table) {
    VarnelModules::CsvTable page{{"Event", "Adjust Android", "Adjust iOS", "Firebase Android",
                                  "Firebase iOS", "Adjust in app revenue Android",
                                  "Adjust in app revenue iOS"}};
    for (const auto& row : table.listData) {
        page.push_back({row.gameEvent, row.android.adjustEventId, row.iOS.adjustEventId,
                        Switch(row.android.isPushEventFirebase),
                        Switch(row.iOS.isPushEventFirebase), Switch(row.android.isAdjustRev),
                        Switch(row.iOS.isAdjustRev)});
    }
    return page;
}

}  // namespace

std::optional<EventTablePage> FindEventTablePage(const std::filesystem::path& contentDir,
                                                 const std::string& table) {
    const Engine::FileReadResult read =
        Engine::ReadWholeFile(contentDir / Varnel::ServicesConfigFile::kContentPath);
    // Unreadable settings, broken JSON and a different table all give the same empty result, so
    // the caller cannot tell them apart.
    if (!read.Ok()) return std::nullopt;
    const Engine::JsonReadResult parsed = Engine::ParseJson(read.text);
    if (!parsed.Ok() || !parsed.document.is_object()) return std::nullopt;
    // A missing key or a value that is not a string reads as empty text instead of throwing.
    const auto text = [&parsed](std::string_view key) {
        const auto it = parsed.document.find(key);
        return it != parsed.document.end() && it->is_string() ? it->get<std::string>() : "";
    };
    const std::string file = text(Varnel::ServicesConfigFile::kEventTableKey);
    // The comparison is on the path text alone: "a/./b.csv" equals "a/b.csv", but links on disk
    // are not followed. The empty check keeps an empty table name from matching an unset entry.
    if (file.empty() || std::filesystem::path(file).lexically_normal() !=
                            std::filesystem::path(table).lexically_normal()) {
        return std::nullopt;
    }
    return EventTablePage{file, text("adjustEventConfigUrl")};
}

EventTableImportResult ImportEventTable(const std::filesystem::path& contentDir,
                                        const EventTablePage& page,
                                        const VarnelModules::CsvTable& rows) {
    EventTableImportResult result;
    AdjustAnalyticEventConfig imported;
    imported.LoadData(rows);
    // Stopping before the write keeps a wrong or empty page from replacing the table with a bare
    // header.
    if (imported.listData.empty()) {
        result.error = fmt::format("{}: the page holds no named event row", page.file);
        return result;
    }
    const std::filesystem::path file = contentDir / page.file;
    // The old table has to be loaded before the write replaces it, or there would be nothing to
    // compare with.
    const auto before = Varnel::ServicesConfigFile::LoadEventTable(file);
    const VarnelModules::CsvTable written = ToPage(imported);
    if (auto failure = Engine::WriteFileAtomically(file, VarnelModules::WriteCsv(written))) {
        result.error = std::move(*failure);
        return result;
    }
    // When the old file could not be loaded, each written row counts as changed.
    const VarnelModules::CsvTable old = before ? ToPage(*before) : VarnelModules::CsvTable{};
    // Row by row after the header; a row only one side has counts as changed.
    for (size_t i = 1; i < std::max(old.size(), written.size()); ++i) {
        // Rows are matched by position: going from A, B, C to A, C counts two changes, B against C
        // and C against nothing.
        const bool isSame = i < old.size() && i < written.size() && old[i] == written[i];
        result.changeCount += isSame ? 0 : 1;
    }
    result.isSuccess = true;
    result.rowCount = imported.listData.size();
    return result;
}
