#pragma once
// The import of one spreadsheet page into the content page that holds its table.

#include <filesystem>
#include <string>

#include "config/content_tables.h"
#include "config/csv_reader.h"

namespace Varnel {

struct TableImportResult {
    bool isSuccess = false;
    int changeCount = 0;  // rows changed against the content page as it was
    size_t rowCount = 0;  // rows of the table imported
    std::string error;    // empty on success
};

// Converts `page` into rows of the table's class with ParseCSVToAsset, which logs
// "<asset> Change Count: <n>" against the rows the content page holds now (none when it is
// missing or does not convert), then replaces the content page with `page` as CSV, atomically.
// Before that the game's content loader reads the content with the page in place: a page it
// reports an error for is refused with its messages. Headers that name no field are warned of.
// A refused page, one that does not convert or one that holds no row leaves the content page
// untouched.
TableImportResult ImportContentTable(const std::filesystem::path& contentDir,
                                     const ContentTable& table,
                                     const VarnelModules::CsvTable& page);

}  // namespace Varnel
