/*
 * Checks how ReadCsv splits text into rows of cells, and that malformed quoting is reported
 * through the result's error text.
 */
#include "config/csv_reader.h"

#include <gtest/gtest.h>

namespace VarnelModules {
namespace {

TEST(CsvReader, ReadsQuotedCellsLineBreaksAndBlanks) {
    const auto result =
        ReadCsv("Name,Note\r\n\"Footman, brave\",\"says \"\"hi\"\"\"\r\n x ,\"two\nlines\"\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    const CsvTable expected = {
        {"Name", "Note"}, {"Footman, brave", "says \"hi\""}, {" x ", "two\nlines"}};
    EXPECT_EQ(result.rows, expected);
}

TEST(CsvReader, LastLineWithoutBreakAndEmptyCells) {
    // Two commas alone make three empty cells, and the final row counts although no line break
    // ends it. Rows may differ in length.
    const auto result = ReadCsv("a,,c\n,,\nd");
    ASSERT_TRUE(result.error.empty()) << result.error;
    const CsvTable expected = {{"a", "", "c"}, {"", "", ""}, {"d"}};
    EXPECT_EQ(result.rows, expected);
}

TEST(CsvReader, MalformedQuotingIsAnError) {
    EXPECT_FALSE(ReadCsv("a,\"unclosed\n").error.empty());
    // Text straight after a closing quote is refused.
    EXPECT_FALSE(ReadCsv("a,\"x\"y\n").error.empty());
    EXPECT_TRUE(ReadCsv("").rows.empty());
}

}  // namespace
}  // namespace VarnelModules
