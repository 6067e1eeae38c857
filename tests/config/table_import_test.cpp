/*
 * Runs table imports against a scratch copy of the content folder and checks the result, the log
 * and the file bytes together. A page goes through ReadCsv into rows, Find picks its table
 * description by way of the content root, and ImportContentTable either takes the rows over or
 * refuses them. The tests go from the listing of tables, through imports that change nothing, a
 * cell or a row, to refused pages, which must leave the file as it was and log no change count.
 */
#include "config/table_import.h"

#include <set>

#include <gtest/gtest.h>

#include "config/content_loader.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Varnel {
namespace {

using Testing::LogCapture;
using Testing::ScratchContent;
namespace fs = std::filesystem;

// A parse error is recorded as a test failure, but the rows are still returned: the ASSERT macros
// cannot be used in a function that returns a value.
VarnelModules::CsvTable ReadPage(const ScratchContent& content, const std::string& file) {
    VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(content.Read(file));
    EXPECT_EQ(csv.error, "") << file;
    return csv.rows;
}

// A miss records a failure with the error text and returns an empty ContentTable, so the calling
// test goes on instead of reading an empty optional.
ContentTable Find(const ScratchContent& content, std::string_view file) {
    std::string error;
    const auto table = FindContentTable(content.Root(), file, error);
    EXPECT_TRUE(table.has_value()) << error;
    return table.value_or(ContentTable{});
}

// A header that is not on the page gives the number of headers, one past the last valid index.
size_t ColumnOf(const VarnelModules::CsvTable& page, std::string_view header) {
    const auto& headers = page.at(0);
    return static_cast<size_t>(std::find(headers.begin(), headers.end(), header) - headers.begin());
}

TEST(ContentTables, NameEveryShippedPageOnceWithItsAsset) {
    const ScratchContent content;
    // With exceptions switched off, malformed JSON gives a discarded value here instead of
    // throwing.
    const auto settings =
        nlohmann::json::parse(content.Read("settings/game_config.json"), nullptr, false);
    // A multiset keeps duplicates, so a page named twice makes the comparison fail just as a
    // missing page does.
    std::multiset<std::string> named;
    for (const ContentTable& table : ListContentTables(settings)) named.insert(table.file);
    // The attribution event table is the services settings' page.
    const auto services =
        nlohmann::json::parse(content.Read("settings/services.json"), nullptr, false);
    named.insert(services.value("adjustEventTable", ""));
    std::multiset<std::string> shipped;
    // Directory order is unspecified; the multiset sorts the names, so the order does not matter
    // to the comparison.
    for (const auto& entry : fs::directory_iterator(content.Root() / "tables"))
        shipped.insert("tables/" + entry.path().filename().string());
    EXPECT_EQ(named, shipped);

    // The leading "./" is deliberate: the lookup has to match the path and not just the exact text
    // in the settings.
    const ContentTable stage1 = Find(content, "./tables/balance4_enemy_stage1.csv");
    EXPECT_EQ(stage1.assetName, "Balance4");
    EXPECT_EQ(stage1.field, "enemyUnitConfigStage1");
    EXPECT_EQ(stage1.kind, TableKind::Unit);
    EXPECT_EQ(Find(content, "tables/coin_drop_ally2.csv").assetName, "AllyCoinDrop2");
    EXPECT_EQ(Find(content, "tables/barrack_hammer.csv").kind, TableKind::Barrack);

    std::string error;
    // A path that is no table page has to give an empty result, and an error that quotes the path.
    EXPECT_FALSE(FindContentTable(content.Root(), "settings/build.json", error));
    EXPECT_NE(error.find("names no table \"settings/build.json\""), std::string::npos) << error;
}

// Reading a page and importing it unchanged must reproduce it byte for byte, so the export format
// has to agree with the shipped files down to quoting and line ends.
TEST(TableImport, EveryShippedPageReimportsWithNoChangeAndTheSameBytes) {
    const ScratchContent content;
    const auto settings =
        nlohmann::json::parse(content.Read("settings/game_config.json"), nullptr, false);
    for (const ContentTable& table : ListContentTables(settings)) {
        // A new capture for each table, so a line logged for an earlier page cannot satisfy the
        // check for this one.
        LogCapture log;
        const std::string before = content.Read(table.file);
        const TableImportResult result =
            ImportContentTable(content.Root(), table, ReadPage(content, table.file));
        EXPECT_TRUE(result.isSuccess) << table.file << ": " << result.error;
        EXPECT_EQ(result.changeCount, 0) << table.file;
        EXPECT_TRUE(log.Contains(table.assetName + " Change Count: 0")) << table.file;
        EXPECT_EQ(content.Read(table.file), before) << table.file;
    }
}

// Follows one edited cell from the page through the import and a full content load to the value
// the game reads. The note "(x100)" in the header does not stop the match and does not scale the
// number: 137 in the page is 137.0 in the config.
TEST(TableImport, AHeaderWithANoteFillsItsFieldInTheLoadedGame) {
    const ScratchContent content;
    VarnelModules::CsvTable page = ReadPage(content, "tables/balance2_ally.csv");
    const size_t speed = ColumnOf(page, "Attack Speed (x100)");
    // Guards the indexing below, since a missing header would give an index outside the row.
    ASSERT_LT(speed, page[0].size());
    page[2][speed] = "137";  // the archer
    // A column that no field claims must not fail the import or add to the change count, which
    // stays at 1 for the one edited cell.
    page[0].push_back("Designer Notes");
    page[2].push_back("faster bows");
    LogCapture log;
    const TableImportResult result =
        ImportContentTable(content.Root(), Find(content, "tables/balance2_ally.csv"), page);
    ASSERT_TRUE(result.isSuccess) << result.error;
    EXPECT_EQ(result.changeCount, 1);
    EXPECT_TRUE(log.Contains("Balance2 Change Count: 1"));

    ContentLoadResult loaded = LoadContent(content.Root());
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    loaded.gameConfig.SetBalanceConfig(2);
    const UnitConfig* archer =
        loaded.gameConfig.GetUnitConfig(UnitType::Archer, true, false, /*playerLevel=*/5);
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->attackSpeed, 137.0f);
}

// The last row is appended a second time. The existing rows are equal to the old ones, so the one
// extra row is the whole change count.
TEST(TableImport, AddedRowsCountAsChanges) {
    const ScratchContent content;
    VarnelModules::CsvTable page = ReadPage(content, "tables/coin_drop_enemy1.csv");
    page.push_back(page.back());
    const TableImportResult result =
        ImportContentTable(content.Root(), Find(content, "tables/coin_drop_enemy1.csv"), page);
    ASSERT_TRUE(result.isSuccess) << result.error;
    EXPECT_EQ(result.changeCount, 1);
    // The page includes its header line, which rowCount leaves out.
    EXPECT_EQ(result.rowCount, page.size() - 1);
}

// Three ways to fail before anything is written: a cell that is not a number, headers that match
// no field, and a page without even a header line. The first and the last share a message; the
// second converts, but to no row.
TEST(TableImport, APageThatFailsLeavesTheContentPageAsItWas) {
    const ScratchContent content;
    const std::string file = "tables/balance1_enemy.csv";
    const std::string before = content.Read(file);
    VarnelModules::CsvTable notANumber = ReadPage(content, file);
    // Index 0 is the header, so this spoils the third data row.
    notANumber[3][ColumnOf(notANumber, "Attack")] = "ten";
    const VarnelModules::CsvTable noMatchingHeader = {{"Who", "What"}, {"x", "y"}};
    const VarnelModules::CsvTable noHeader;
    const struct {
        const VarnelModules::CsvTable* page;
        std::string_view error;
    } cases[] = {
        {&notANumber, "the page does not convert"},
        {&noMatchingHeader, "the page holds no row"},
        {&noHeader, "the page does not convert"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const TableImportResult result =
            ImportContentTable(content.Root(), Find(content, file), *c.page);
        EXPECT_FALSE(result.isSuccess);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_FALSE(log.Contains("Change Count")) << c.error;
        EXPECT_EQ(content.Read(file), before) << c.error;
    }
}

// These pages parse as CSV but break a rule of the content. Each refusal has to show up in the log
// with a message that names the place, and the page on disk has to stay as it was.
TEST(TableImport, APageTheGameWouldNotLoadIsRefusedWithTheLoadersMessage) {
    const ScratchContent content;
    // The row "Infantry,3,5" is appended to this text below, which brings the rules for that type
    // to 2 where exactly 1 is allowed.
    const std::string varo = content.Read("tables/ally_coin_varo.csv");
    const std::string ally = content.Read("tables/balance1_ally.csv");
    // A huge page has to be refused by its row count, 700000 against 3, in a single message.
    std::string rewards = "Version,Allies Killed String,Reward Amount,Watch Ads Reward Amount\n";
    for (int i = 0; i < 700'000; ++i) rewards += "1,5 10,100,3\n";
    // Thirty rows with a coin number of 0, one fault each. The expected "10 more not shown" means
    // that 20 of them are listed and the rest are summed up.
    std::string manyFaults = "Unit Team,Building Type,Coin Value,Coin Number,Coin Percentage\n";
    for (int i = 0; i < 30; ++i) manyFaults += "Ally,None,1,0,1\n";
    std::string misspelt = ally;
    // The search text with both commas is 8 characters long, and the commas keep it from matching
    // headers that merely contain the word.
    misspelt.replace(misspelt.find(",Attack,"), 8, ",Atack,");
    std::string withNul = ally;
    withNul.insert(withNul.find("Ally Infantry") + 4, 1, '\0');
    std::string notUtf8 = ally;
    // C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte, so the pair is
    // invalid.
    notUtf8.insert(notUtf8.find("Ally Infantry") + 4, "\xC3\x28");
    // Messages count the header as row 1, so "row 2" is the first data row. 1e400 is well formed
    // as a number but lies beyond the range of a float.
    const struct {
        std::string file;
        std::string page;
        std::string message;
    } cases[] = {
        {"tables/ally_coin_varo.csv", varo + "Infantry,3,5\n",
         "tables/ally_coin_varo.csv: type Infantry: 2 rules, needs exactly 1"},
        {"tables/coin_drop_ally1.csv",
         content.Read("tables/coin_drop_ally1.csv") + "Ally,None,1,0,1\n",
         "tables/coin_drop_ally1.csv: Ally None: coinNumber must be at least 1"},
        {"tables/coin_drop_ally1.csv", manyFaults,
         "tables/coin_drop_ally1.csv: faults: 10 more not shown"},
        {"tables/balance1_ally.csv", misspelt,
         "tables/balance1_ally.csv: attack: no column of the page names this field"},
        {"tables/balance1_ally.csv", withNul, "row 2, column 1: holds a NUL byte"},
        {"tables/balance1_ally.csv", notUtf8, "row 2, column 1: is not UTF-8 text"},
        {"tables/progress_reward.csv", rewards,
         "tables/progress_reward.csv: rows: 700000 rows, needs 3 (V1, V2, V3)"},
        {"tables/coin_drop_ally1.csv",
         "Unit Team,Building Type,Coin Value,Coin Number,Coin Percentage\n"
         "Ally,None,1e400,1,1\n",
         "row 2, column \"Coin Value\": \"1e400\" is not a valid float"},
    };
    for (const auto& c : cases) {
        const std::string before = content.Read(c.file);
        const VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(c.page);
        // The CSV reader accepts all of these pages, the NUL and the broken UTF-8 included, so the
        // refusal checked below comes from the import.
        ASSERT_EQ(csv.error, "") << c.message;
        LogCapture log;
        const TableImportResult result =
            ImportContentTable(content.Root(), Find(content, c.file), csv.rows);
        EXPECT_FALSE(result.isSuccess) << c.message;
        EXPECT_TRUE(log.Contains(c.message))
            << c.message << "\nfirst error: " << (log.Errors().empty() ? "" : log.Errors()[0]);
        EXPECT_FALSE(log.Contains("Change Count")) << c.message;
        EXPECT_EQ(content.Read(c.file), before) << c.message;
    }
}

TEST(TableImport, AByteOrderMarkIsDroppedAndAnUnknownHeaderIsNamed) {
    const ScratchContent content;
    const std::string file = "tables/ally_coin_varo.csv";
    const std::string shipped = content.Read(file);
    std::string page = "\xEF\xBB\xBF" + shipped;
    // Replaces the 11 characters of "Ratio Level" with the same header and an extra one after it.
    // The data rows get no cell for the new column.
    page.replace(page.find("Ratio Level"), 11, "Ratio Level,Comment");
    LogCapture log;
    const VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(page);
    const TableImportResult result =
        ImportContentTable(content.Root(), Find(content, file), csv.rows);
    ASSERT_TRUE(result.isSuccess) << result.error;
    EXPECT_EQ(result.changeCount, 0);
    EXPECT_TRUE(
        log.Contains("tables/ally_coin_varo.csv: the column \"Comment\" names no field of "
                     "listAllyCoinVaro; it is "
                     "ignored"));
    // If the mark stayed attached to the first header, that header would be unknown too and bring
    // a second warning.
    EXPECT_EQ(log.Lines(Engine::LogType::Warning).size(), 1u)
        << "\"Type\" is matched despite the mark";
}

}  // namespace
}  // namespace Varnel
