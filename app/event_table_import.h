#pragma once
// The attribution event table as an import target: the CSV page that settings/services.json
// names (adjustEventTable), read by its header names as the services read it. Rows without a
// name are dropped; the page written is the rows kept, with the shipped header.

#include <filesystem>
#include <optional>
#include <string>

#include "config/csv_reader.h"

struct EventTablePage {
    std::string file;      // below the content folder, as services.json names it
    std::string sheetUrl;  // adjustEventConfigUrl; empty when none is stored
};

// The event table page when `table` names it (compared as normalised relative paths).
std::optional<EventTablePage> FindEventTablePage(const std::filesystem::path& contentDir,
                                                 const std::string& table);

struct EventTableImportResult {
    bool isSuccess = false;
    size_t rowCount = 0;
    size_t changeCount = 0;  // rows added, removed or changed
    std::string error;
};

// Replaces the page whole, or leaves it as it was on any error.
EventTableImportResult ImportEventTable(const std::filesystem::path& contentDir,
                                        const EventTablePage& page,
                                        const VarnelModules::CsvTable& rows);
