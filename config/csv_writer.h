#pragma once
// Tables of text cells as CSV text, the form the content pages are kept in.

#include <string>

#include "config/csv_reader.h"

namespace VarnelModules {

// RFC 4180 with LF line ends, every row ended by one: a cell holding a comma, a double quote
// or a line break, or beginning with a byte-order mark, is quoted (quotes doubled); every other
// cell is written as it is, so ReadCsv gives the same table back.
std::string WriteCsv(const CsvTable& table);

}  // namespace VarnelModules
