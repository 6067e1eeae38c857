/*
 * Splits CSV text into rows of string cells with libcsv. ReadCsv feeds the whole text to a Parser,
 * whose callbacks collect cells in a Reader and close each row, and returns either the complete
 * table or an error without rows.
 */
#include "config/csv_reader.h"

#include <csv.h>

#include <algorithm>

#include <fmt/format.h>

namespace VarnelModules {
namespace {

struct Reader {
    CsvTable rows;
    std::vector<std::string> row;
};

void OnCell(void* cell, size_t length, void* data) {
    auto* reader = static_cast<Reader*>(data);
    // The cell is taken by length, not as a terminated string; a null cell becomes an empty one.
    reader->row.emplace_back(cell ? static_cast<const char*>(cell) : "", cell ? length : 0);
}

void OnRowEnd(int, void* data) {
    auto* reader = static_cast<Reader*>(data);
    reader->rows.push_back(std::move(reader->row));
    // A moved-from vector has no guaranteed content, so it is cleared before the next row.
    reader->row.clear();
}

int NoBlankIsSpace(unsigned char) {
    return 0;
}  // keep leading and trailing blanks of cells

class Parser {
public:
    // The strict flags make stray quotes, and a quote still open at the end, errors instead of
    // guesses.
    Parser() : started_(csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0) {
        if (started_) csv_set_space_func(&parser_, NoBlankIsSpace);
    }
    ~Parser() {
        if (started_) csv_free(&parser_);
    }
    // A copy would free the same parser buffer twice.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool Started() const { return started_; }
    csv_parser* Get() { return &parser_; }

private:
    // Must stay declared before started_, whose initialiser calls csv_init; in the other order
    // this zeroing would wipe the started parser.
    csv_parser parser_{};
    bool started_;
};

}  // namespace

CsvReadResult ReadCsv(std::string_view text) {
    CsvReadResult result;
    Parser parser;
    if (!parser.Started()) {
        result.error = "CSV parser could not start";
        return result;
    }
    // Spreadsheet programs often begin a saved page with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Reader reader;
    const size_t parsed =
        csv_parse(parser.Get(), text.data(), text.size(), OnCell, OnRowEnd, &reader);
    // A short count means parsing stopped at an error. Otherwise csv_fini delivers a last row that
    // has no line end.
    if (parsed != text.size() || csv_fini(parser.Get(), OnCell, OnRowEnd, &reader) != 0) {
        const size_t line =
            static_cast<size_t>(std::count(text.begin(), text.begin() + parsed, '\n')) + 1;
        result.error = fmt::format("malformed CSV near line {}: {}", line,
                                   csv_strerror(csv_error(parser.Get())));
        return result;
    }
    result.rows = std::move(reader.rows);
    return result;
}

}  // namespace VarnelModules
