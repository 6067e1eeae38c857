/*
 * Loads the shipped content directory through LoadContent and checks that it is complete, that its
 * lookups answer, and that its CSV pages agree with the loaded tables. The first tests read the
 * real content and use a LogCapture to prove that neither loading nor looking up logs an error.
 * The BrokenContent tests work on a temporary copy instead, damage one page at a time and compare
 * the reported errors word for word. In both groups an error has two outlets, the result's error
 * list and the log.
 */
#include "config/content_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/google_sheet_utility.h"
#include "engine/file_read.h"
#include "engine/paths.h"
#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
    return Engine::DefaultContentDir();
}

TEST(ShippedContent, LoadsWithoutError) {
    // The capture has to exist before LoadContent runs, or errors logged during the load would be
    // missed.
    Testing::LogCapture log;
    const ContentLoadResult result = LoadContent(ContentDir());
    for (const std::string& error : result.errors) ADD_FAILURE() << error;
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ShippedContent, HoldsEveryVariantTheSwitchesSelect) {
    // Not const, because the Set... calls below switch the active variant inside the config.
    ContentLoadResult result = LoadContent(ContentDir());
    GameConfig& config = result.gameConfig;
    // The exact sizes matter for the loops below: the setters clamp a version into the list, so
    // with six balance variants version 7 would silently test the sixth again.
    EXPECT_EQ(config.listBalanceConfig.size(), 7u);
    EXPECT_EQ(config.listDefaultConfig.size(), 4u);
    EXPECT_EQ(config.listEnemyBuildingOffsetConfig.size(), 3u);
    EXPECT_EQ(config.listEnemyDropCoinConfig.size(), 2u);
    EXPECT_EQ(config.listAllyDropCoinConfig.size(), 2u);
    EXPECT_GE(config.listCameraData.size(), 7u);  // stage indexes 0..6 with isNewStage
    // Started after the load, so that the final check covers just the lookups made from here on.
    Testing::LogCapture log;
    for (int version = 1; version <= 7; ++version) {
        config.SetBalanceConfig(version);
        // Eight lookups for each unit type: two player levels, ally or enemy, on a building or
        // not.
        for (UnitType type : kAllUnitTypes)
            for (int playerLevel : {1, 2})
                for (bool isAlly : {true, false})
                    for (bool isOnBuilding : {false, true})
                        EXPECT_NE(config.GetUnitConfig(type, isAlly, isOnBuilding, playerLevel),
                                  nullptr);
        EXPECT_NE(config.BalanceConfig->GetEnemyBuildingConfig(1), nullptr);
        EXPECT_NE(config.BalanceConfig->GetEnemyBuildingConfig(2), nullptr);
    }
    for (int version : {1, 2}) {
        config.SetDropCoinConfig(version, version);
        EXPECT_NE(config.allyDropCoinConfig->AllyDropConfig(), nullptr);
        EXPECT_NE(config.enemyCoinDropConfig->GetEnemyDropConfig(EnemyBuildingType::None), nullptr);
    }
    for (UnitType type : kAllUnitTypes) {
        ASSERT_NE(config.GetBarrackConfig(type), nullptr);
        EXPECT_GE(config.GetBarrackConfig(type)->maxIndex(), 1);
        // A kind without a coin rule answers 0, so a value of at least 1 shows that the rule
        // exists.
        EXPECT_GE(config.GetAllyCoinVaroValue(type, 1), 1);
    }
    for (int version : {1, 2, 3})
        EXPECT_GT(config.progressRewardConfig(version).AlliesKilledByLevel(0), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ShippedContent, AFirstBarrackIsAffordableWithinAMinute) {
    ContentLoadResult result = LoadContent(ContentDir());
    GameConfig& config = result.gameConfig;
    for (int version = 1; version <= 4; ++version) {
        config.SetGoldOnlineConfig(version);
        const OnlineGoldConfig& gold = config.goldOnlineConfig;
        // Integer division drops the remainder and max keeps the rate at 1 or more: an idle gold
        // of 150 gives 2 a second, while 30 would give 0 and is raised to 1.
        const int perSecond = std::max(1, gold.goldIdleOnline / 60);
        const int buildCost = config.GetBarrackConfig(UnitType::Infantry)->upgradeCost[0];
        // The budget is the starting gold plus sixty seconds of income, so 50 gold at 2 a second
        // may pay for a cost of up to 170.
        EXPECT_LE(buildCost, gold.gold + 60 * perSecond) << version;
    }
}

// The import tool must see a shipped page as unchanged: the pages are the spreadsheets' layout.
TEST(ShippedContent, ReimportingAPageChangesNothing) {
    ContentLoadResult result = LoadContent(ContentDir());
    GameConfig& config = result.gameConfig;
    // Each successful import below logs one change count, and these lines are what the test
    // finally examines.
    Testing::LogCapture log;
    for (int version = 1; version <= 7; ++version) {
        BalanceConfig& balance = config.listBalanceConfig[version - 1];
        const std::string prefix = "tables/balance" + std::to_string(version);
        // The pages are paired with pointers into the loaded config, so each import is compared
        // with the rows that LoadContent produced and then replaces them in place.
        const std::pair<std::string, std::vector<UnitConfig>*> pages[] = {
            {prefix + "_ally.csv", &balance.allyUnitConfig},
            {prefix + "_enemy.csv", &balance.enemyUnitConfig},
            {prefix + "_enemy_stage1.csv", &balance.enemyUnitConfigStage1}};
        for (const auto& [page, list] : pages) {
            const Engine::FileReadResult read = Engine::ReadWholeFile(ContentDir() / page);
            // Stops the test here, since parsing the text of a failed read would only add a
            // misleading second failure.
            ASSERT_TRUE(read.Ok()) << page;
            EXPECT_TRUE(
                VarnelModules::GoogleSheetUtility::ParseCSVTextToAsset(read.text, page, *list));
        }
    }
    for (int version : {1, 2}) {
        const std::string page = "tables/coin_drop_enemy" + std::to_string(version) + ".csv";
        const Engine::FileReadResult read = Engine::ReadWholeFile(ContentDir() / page);
        ASSERT_TRUE(read.Ok()) << page;
        EXPECT_TRUE(VarnelModules::GoogleSheetUtility::ParseCSVTextToAsset(
            read.text, page, config.listEnemyDropCoinConfig[version - 1].listData));
    }
    const auto counts = log.Lines(Engine::LogType::Log);
    // Seven balance versions with three pages each, plus two enemy coin pages, make 23. Without
    // this count an import that logged nothing would go unnoticed.
    ASSERT_EQ(counts.size(), 23u);
    // The colon and blank before the 0 are part of the match, so a count of 10 does not pass.
    for (const std::string& line : counts) EXPECT_TRUE(line.ends_with(" Change Count: 0")) << line;
}

// Gives each test its own writable copy of the content, so that damaging a page never touches the
// shipped files.
class BrokenContent : public testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the directories of different tests in one run apart.
        dir_ = fs::temp_directory_path() /
               ("siegeworks_content_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers first, because fs::copy without an overwrite option fails on files that
        // already exist. It also lets a test call SetUp again to get back to undamaged content.
        fs::remove_all(dir_);
        fs::copy(ContentDir(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& relative, const std::string& text) {
        // Binary mode keeps line breaks and NUL bytes as given. The temporary stream closes at the
        // end of the statement, so the text is on disk before the next load.
        std::ofstream(dir_ / relative, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path dir_;
};

TEST_F(BrokenContent, EachFaultNamesItsFileAndKey) {
    const std::string header =
        "Name,Unit Type,Building Type,Attack,Hit Point,Cooldown Attack,Move Speed,Attack Range\n";
    // Each case replaces one file and gives the complete message expected for it. Row numbers
    // count the header as row 1. The idle gold page passes its length of 26 explicitly, because a
    // plain C string would end at the NUL byte under test.
    const struct {
        std::string file;
        std::string text;
        std::string expected;
    } cases[] = {
        {"tables/balance2_ally.csv",
         header + "a,Infantry,None,1,10,1,1,1\nb,Infantry,None,1,10,1,1,1\n",
         "tables/balance2_ally.csv: unitType Infantry: 2 field rows, needs exactly 1"},
        {"tables/balance3_enemy.csv", header + "a,Infantry,None,x,10,1,1,1\n",
         "tables/balance3_enemy.csv: cell: row 2, column \"Attack\": \"x\" is not a valid int"},
        {"tables/coin_drop_ally2.csv",
         "Unit Team,Building Type,Coin Number,Coin Percentage\nAlly,None,0,2\n",
         "tables/coin_drop_ally2.csv: Ally None: coinNumber must be at least 1"},
        {"tables/ally_coin_varo.csv", "Type,Base Coin,Ratio Level\nInfantry,1,0\n",
         "tables/ally_coin_varo.csv: type Infantry: ratioLevel must be at least 1"},
        {"tables/progress_reward.csv", "Allies Killed String\n5 x\n1\n2\n",
         "tables/progress_reward.csv: V1: AlliesKilledString holds a token that is no integer"},
        {"settings/game_config.json", "{\"listDefaultConfig\": 3}",
         "settings/game_config.json: listDefaultConfig: not a text"},
        {"settings/game_config.json", "{not json",
         "settings/game_config.json: file: is no JSON object"},
        {"settings/game_config.json", R"({"listCameraData": [{"minX": 1e400}]})",
         "settings/game_config.json: file: is no JSON object: listCameraData[0].minX: not valid "
         "JSON: number overflow parsing '1e400'"},
        {"settings/unit_images.json", std::string(20000, '[') + std::string(20000, ']'),
         "settings/unit_images.json: file: is no JSON object: "
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nested deeper than 256 levels"},
        {"settings/colors.json", R"({"hpColor": [{"time": 0, "color": [1e300, 0, 0, 1]}]})",
         "settings/colors.json: hpColor[0].color: needs a colour [r, g, b, a] of numbers in 0..1"},
        {"tables/balance1_ally.csv", header + "a,Infantry,None,1,10,nan,1,1\n",
         "tables/balance1_ally.csv: cell: row 2, column \"Cooldown Attack\": \"nan\" is not a "
         "valid float"},
        {"tables/barrack_hammer.csv",
         "Upgrade Cost,Upgrade Tme,Squad Size,Train Time\n0,1,1,1\n1,1,1,1\n",
         "tables/barrack_hammer.csv: upgradeTime: no column of the page names this field"},
        {"tables/idle_gold.csv", std::string("Gold,Gold Idle Online\n1,\0\n", 26),
         "tables/idle_gold.csv: cell: row 2, column 2: holds a NUL byte"},
    };
    for (const auto& c : cases) {
        // Restores the whole copy, so that the fault of the previous case cannot leak into this
        // one.
        SetUp();
        Write(c.file, c.text);
        Testing::LogCapture log;
        const ContentLoadResult result = LoadContent(dir_);
        // One damaged page may cause further errors, so the expected message may stand anywhere in
        // the list, but it must match in full.
        EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), c.expected),
                  result.errors.end())
            << c.expected << "\nfirst error: " << (result.errors.empty() ? "" : result.errors[0]);
        for (const std::string& error : result.errors) EXPECT_TRUE(log.Contains(error)) << error;
    }
}

TEST_F(BrokenContent, AMissingPageIsReportedAndTheRestLoads) {
    fs::remove(dir_ / "tables/barrack_hammer.csv");
    const ContentLoadResult result = LoadContent(dir_);
    // Must stop on failure, since the next line reads the first error.
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.errors[0], "tables/barrack_hammer.csv: file: cannot be read");
    EXPECT_NE(result.gameConfig.GetBarrackConfig(UnitType::Infantry), nullptr);
    // A config with no balance variant selected holds null here, so this shows that loading went
    // on to select one despite the missing page.
    EXPECT_NE(result.gameConfig.BalanceConfig, nullptr);
}

}  // namespace
}  // namespace Varnel
