/*
 * Checks the exact text WriteCsv produces and that ReadCsv turns it back into the same table.
 */
#include "config/csv_writer.h"

#include <gtest/gtest.h>

namespace VarnelModules {
namespace {

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndReadsBackTheSameTable) {
    // Commas, quotes and either line break character force quoting; brackets, outer blanks and
    // empty cells do not.
    const CsvTable table = {{"Name", "Note (x100)", ""},
                            {"a, b", "say \"hi\"", " padded "},
                            {"two\nlines", "cr\rhere"},
                            {"single"}};
    const std::string text = WriteCsv(table);
    EXPECT_EQ(text,
              "Name,Note (x100),\n\"a, b\",\"say \"\"hi\"\"\", padded \n\"two\nlines\",\"cr\rhere\""
              "\nsingle\n");
    const CsvReadResult back = ReadCsv(text);
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.rows, table);
}

}  // namespace
}  // namespace VarnelModules
