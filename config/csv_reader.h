#pragma once
// Spreadsheet pages as tables of text cells, read with libcsv.

#include <string>
#include <string_view>
#include <vector>

namespace VarnelModules {

using CsvTable = std::vector<std::vector<std::string>>;  // rows of cells; row 0: the headers

struct CsvReadResult {
    CsvTable rows;
    std::string error;  // empty on success
};

// Reads CSV text (RFC 4180: commas, double quotes, line breaks inside quotes, CRLF or LF).
// Cells are kept as written, blanks included; a leading UTF-8 byte-order mark is dropped;
// malformed quoting is an error.
CsvReadResult ReadCsv(std::string_view text);

}  // namespace VarnelModules
