#include "config/csv_writer.h"

namespace VarnelModules {
namespace {

void AppendCell(std::string& text, const std::string& cell) {
    // A leading byte-order mark is quoted too: unquoted at the start of a page it would be dropped.
    if (cell.find_first_of(",\"\r\n") == std::string::npos && !cell.starts_with("\xEF\xBB\xBF")) {
        text += cell;
        return;
    }
    text += '"';
    for (char c : cell) {
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

}  // namespace

std::string WriteCsv(const CsvTable& table) {
    std::string text;
    for (const std::vector<std::string>& row : table) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += ',';
            AppendCell(text, row[c]);
        }
        text += '\n';
    }
    return text;
}

}  // namespace VarnelModules
