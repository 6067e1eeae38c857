#pragma once
// The row import of the spreadsheet tool, shared with the content loader: a table of text cells
// becomes a list of rows by matching the header row to the fields of the row class.
//
// [SECTION] Headers  [SECTION] Conversion  [SECTION] Change count  [SECTION] Import

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "config/csv_reader.h"
#include "config/field_binding.h"
#include "engine/log.h"

namespace VarnelModules::GoogleSheetUtility {

// [SECTION] Headers
// The first "(...)" span removed, then every blank, trimmed and lower-cased:
// "Attack Speed (x100)" gives "attackspeed".
std::string NormaliseHeader(std::string_view header);

bool IsBlank(std::string_view cell);  // empty or white space only

// What is wrong with a cell's bytes: a NUL byte or text that is not UTF-8; empty when none.
std::string_view CellFault(std::string_view cell);

struct HeaderMatch {
    std::vector<size_t> fieldOfColumn;            // per column the index of its field; npos: none
    std::vector<std::string> unknownHeaders;      // headers that name no field, as written
    std::vector<std::string_view> missingFields;  // fields a page needs that no header names
};

// Matches a header row to the fields of Row: a column belongs to the first field whose name,
// normalised, equals its normalised header.
template <class Row>
HeaderMatch MatchHeaders(const std::vector<std::string>& headers) {
    const auto fields = RowFields<Row>();
    HeaderMatch match;
    std::vector<bool> isNamed(fields.size(), false);
    for (const std::string& text : headers) {
        const std::string header = NormaliseHeader(text);
        size_t found = std::string::npos;
        for (size_t f = 0; f < fields.size() && found == std::string::npos; ++f)
            if (NormaliseHeader(fields[f].name) == header) found = f;
        match.fieldOfColumn.push_back(found);
        if (found == std::string::npos)
            match.unknownHeaders.push_back(text);
        else
            isNamed[found] = true;
    }
    for (size_t f = 0; f < fields.size(); ++f)
        if (!isNamed[f] && !fields[f].isOptional) match.missingFields.push_back(fields[f].name);
    return match;
}

// [SECTION] Conversion
template <class Row>
struct TableConversion {
    std::vector<Row> rows;
    std::string error;  // empty on success; names the row and column of the failed cell
};

// Rows 1.. of `table` as Row objects: each matched column sets its field (a list field takes one
// value per column of its name, in column order); unmatched columns are ignored; a row whose
// matched cells are all blank is dropped. A missing header row, a cell that does not convert
// and a cell holding a NUL byte or bytes that are not UTF-8 end the conversion with an error.
template <class Row>
TableConversion<Row> ConvertTable(const CsvTable& table) {
    TableConversion<Row> result;
    if (table.empty()) {
        result.error = "no header row";
        return result;
    }
    const auto fields = RowFields<Row>();
    struct Column {
        size_t index;
        const FieldBinding<Row>* field;
    };
    std::vector<Column> columns;
    const HeaderMatch match = MatchHeaders<Row>(table[0]);
    for (size_t c = 0; c < match.fieldOfColumn.size(); ++c)
        if (match.fieldOfColumn[c] != std::string::npos)
            columns.push_back({c, &fields[match.fieldOfColumn[c]]});
    for (size_t r = 0; r < table.size(); ++r) {
        for (size_t c = 0; c < table[r].size(); ++c) {
            if (const std::string_view fault = CellFault(table[r][c]); !fault.empty()) {
                result.error = fmt::format("row {}, column {}: {}", r + 1, c + 1, fault);
                return result;
            }
        }
    }
    for (size_t r = 1; r < table.size(); ++r) {
        const std::vector<std::string>& cells = table[r];
        Row row{};
        bool allBlank = true;
        for (const Column& column : columns) {
            const std::string_view cell =
                column.index < cells.size() ? std::string_view(cells[column.index]) : "";
            allBlank = allBlank && IsBlank(cell);
            if (column.field->assign(row, cell) == CellConversion::Invalid) {
                result.error = fmt::format("row {}, column \"{}\": \"{}\" is not a valid {}", r + 1,
                                           table[0][column.index], cell, column.field->typeName);
                result.rows.clear();
                return result;
            }
        }
        if (!allBlank) result.rows.push_back(std::move(row));
    }
    return result;
}

// [SECTION] Change count
// With a list missing, the other's count; otherwise the difference of the counts plus one for
// every index of both whose rows differ in their JSON form.
template <class Row>
int CalculateChange(const std::vector<Row>* oldList, const std::vector<Row>* newList) {
    const int oldCount = oldList ? static_cast<int>(oldList->size()) : 0;
    const int newCount = newList ? static_cast<int>(newList->size()) : 0;
    if (!oldList || !newList) return std::max(oldCount, newCount);
    int changes = std::abs(oldCount - newCount);
    for (int i = 0; i < std::min(oldCount, newCount); ++i)
        if (RowToJson((*oldList)[i]).dump() != RowToJson((*newList)[i]).dump()) ++changes;
    return changes;
}

// [SECTION] Import
// Converts `csvData` and, on success, calls `onLoadComplete(true)` when given, logs
// "<assetName> Change Count: <n>" and replaces `listToParse`. On failure it logs one error line
// naming the asset and the cell, leaves the list as it was and returns false.
template <class Row>
bool ParseCSVToAsset(const CsvTable& csvData, std::string_view assetName,
                     std::vector<Row>& listToParse,
                     const std::function<void(bool)>& onLoadComplete = {}) {
    TableConversion<Row> conversion = ConvertTable<Row>(csvData);
    if (!conversion.error.empty()) {
        Engine::Debug::LogError(fmt::format("{}: import failed: {}", assetName, conversion.error));
        return false;
    }
    if (onLoadComplete) onLoadComplete(true);
    Engine::Debug::Log(fmt::format("{} Change Count: {}", assetName,
                                   CalculateChange(&listToParse, &conversion.rows)));
    listToParse = std::move(conversion.rows);
    return true;
}

// The same from CSV text, as a page download or a file gives it.
template <class Row>
bool ParseCSVTextToAsset(std::string_view csvText, std::string_view assetName,
                         std::vector<Row>& listToParse,
                         const std::function<void(bool)>& onLoadComplete = {}) {
    CsvReadResult csv = ReadCsv(csvText);
    if (!csv.error.empty()) {
        Engine::Debug::LogError(fmt::format("{}: import failed: {}", assetName, csv.error));
        return false;
    }
    return ParseCSVToAsset(csv.rows, assetName, listToParse, onLoadComplete);
}

}  // namespace VarnelModules::GoogleSheetUtility
