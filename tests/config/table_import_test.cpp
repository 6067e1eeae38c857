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

VarnelModules::CsvTable ReadPage(const ScratchContent& content, const std::string& file) {
    VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(content.Read(file));
    EXPECT_EQ(csv.error, "") << file;
    return csv.rows;
}

ContentTable Find(const ScratchContent& content, std::string_view file) {
    std::string error;
    const auto table = FindContentTable(content.Root(), file, error);
    EXPECT_TRUE(table.has_value()) << error;
    return table.value_or(ContentTable{});
}

size_t ColumnOf(const VarnelModules::CsvTable& page, std::string_view header) {
    const auto& headers = page.at(0);
    return static_cast<size_t>(std::find(headers.begin(), headers.end(), header) - headers.begin());
}

TEST(ContentTables, NameEveryShippedPageOnceWithItsAsset) {
    const ScratchContent content;
    const auto settings =
        nlohmann::json::parse(content.Read("settings/game_config.json"), nullptr, false);
    std::multiset<std::string> named;
    for (const ContentTable& table : ListContentTables(settings)) named.insert(table.file);
    std::multiset<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(content.Root() / "tables"))
        shipped.insert("tables/" + entry.path().filename().string());
    EXPECT_EQ(named, shipped);

    const ContentTable stage1 = Find(content, "./tables/balance4_enemy_stage1.csv");
    EXPECT_EQ(stage1.assetName, "Balance4");
    EXPECT_EQ(stage1.field, "enemyUnitConfigStage1");
    EXPECT_EQ(stage1.kind, TableKind::Unit);
    EXPECT_EQ(Find(content, "tables/coin_drop_ally2.csv").assetName, "AllyCoinDrop2");
    EXPECT_EQ(Find(content, "tables/barrack_hammer.csv").kind, TableKind::Barrack);

    std::string error;
    EXPECT_FALSE(FindContentTable(content.Root(), "settings/build.json", error));
    EXPECT_NE(error.find("names no table \"settings/build.json\""), std::string::npos) << error;
}

TEST(TableImport, EveryShippedPageReimportsWithNoChangeAndTheSameBytes) {
    const ScratchContent content;
    const auto settings =
        nlohmann::json::parse(content.Read("settings/game_config.json"), nullptr, false);
    for (const ContentTable& table : ListContentTables(settings)) {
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

TEST(TableImport, AHeaderWithANoteFillsItsFieldInTheLoadedGame) {
    const ScratchContent content;
    VarnelModules::CsvTable page = ReadPage(content, "tables/balance2_ally.csv");
    const size_t speed = ColumnOf(page, "Attack Speed (x100)");
    ASSERT_LT(speed, page[0].size());
    page[2][speed] = "137";  // the archer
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

TEST(TableImport, AddedRowsCountAsChanges) {
    const ScratchContent content;
    VarnelModules::CsvTable page = ReadPage(content, "tables/coin_drop_enemy1.csv");
    page.push_back(page.back());
    const TableImportResult result =
        ImportContentTable(content.Root(), Find(content, "tables/coin_drop_enemy1.csv"), page);
    ASSERT_TRUE(result.isSuccess) << result.error;
    EXPECT_EQ(result.changeCount, 1);
    EXPECT_EQ(result.rowCount, page.size() - 1);
}

TEST(TableImport, APageThatFailsLeavesTheContentPageAsItWas) {
    const ScratchContent content;
    const std::string file = "tables/balance1_enemy.csv";
    const std::string before = content.Read(file);
    VarnelModules::CsvTable notANumber = ReadPage(content, file);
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

}  // namespace
}  // namespace Varnel
