/*
 * Runs the `balance` subcommand through RunBalance and judges it by exit code, output, error text
 * and the files it leaves. Where a run prints a table, Table parses it back, and cells are looked
 * up by key and column. BalanceTable loads the default content itself, so expected figures come
 * from the configuration classes and not from numbers typed in here. The remaining tests cover
 * refused options, the charts beside the table, and `--check` on shipped and on deliberately
 * changed content. Exit codes carry meaning throughout: 0 for success, 1 for faults in the
 * content, 2 for bad options.
 */
#include "app/balance_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/idle_group.h"
#include "config/content_loader.h"
#include "config/csv_reader.h"
#include "data/game.h"
#include "engine/number_parse.h"
#include "engine/paths.h"
#include "tests/support/command_run.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Varnel::UnitType;

using Testing::CommandRun;

// `siegeworks balance` with these arguments, as main runs it.
CommandRun RunBalance(std::vector<std::string> arguments) {
    // The subcommand's name has to come before its options, so callers pass only what follows
    // `balance`.
    arguments.insert(arguments.begin(), "balance");
    return Testing::RunCommand(AddBalanceCommand, std::move(arguments));
}

// The CSV of a run, its cells found by the header's names.
class Table {
public:
    // A constructor cannot use the ASSERT macros, which return from the function, so a parse error
    // is recorded as a failure and the table keeps whatever rows were read.
    explicit Table(const std::string& text) {
        VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(text);
        EXPECT_EQ(csv.error, "");
        rows_ = std::move(csv.rows);
    }

    // The header is not counted. The check for an empty table matters because 0 - 1 would wrap
    // round to a huge size_t and send the loops past the end.
    size_t RowCount() const { return rows_.empty() ? 0 : rows_.size() - 1; }
    // Row 0 is the first row under the header, so it sits at rows_[1]. An unknown column records a
    // failure that names it; the index is then the header's width, and at() throws for a row no
    // wider than that.
    const std::string& Cell(size_t row, std::string_view column) const {
        const auto& header = rows_.at(0);
        const auto found = std::find(header.begin(), header.end(), column);
        EXPECT_NE(found, header.end()) << column;
        return rows_.at(row + 1).at(static_cast<size_t>(found - header.begin()));
    }
    // The row of team, table, kind, place and level; nullopt when there is none.
    std::optional<size_t> Find(const std::array<std::string, 5>& key) const {
        // Compares the key with the first five cells of each row, so it relies on the columns
        // starting with team, table, kind, place and level, and on rows having at least five
        // cells. The first match wins, and the index returned is the one Cell takes.
        for (size_t row = 0; row < RowCount(); ++row)
            if (std::equal(key.begin(), key.end(), rows_[row + 1].begin())) return row;
        return std::nullopt;
    }

private:
    VarnelModules::CsvTable rows_;
};

using Testing::ScopedEnvironment;

// Looks for a file called gnuplot in each colon-separated folder of PATH. An unset PATH counts as
// empty and gives false. Empty entries are skipped, because joining one with the name would give a
// relative path and look in the current folder.
bool GnuplotOnPath() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && fs::exists(fs::path(folder) / "gnuplot")) return true;
    return false;
}

// A file that cannot be opened gives an empty string and no failure, so a caller that needs the
// file must check its content or its existence. Binary mode keeps the bytes as they are, which
// IsPng depends on.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test on the
// eight-byte PNG signature. A missing file reads as empty and is not a PNG.
bool IsPng(const fs::path& file) {
    return ReadFile(file).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// GoogleTest builds a new fixture for each test, so each one loads the content afresh. The member
// `loaded` is initialised before the constructor body runs, which then selects the balance version
// that the accessors read.
class BalanceTable : public testing::Test {
protected:
    BalanceTable() {
        EXPECT_TRUE(loaded.Ok());
        loaded.gameConfig.SetBalanceConfig(kVersion);
    }

    const Varnel::BalanceConfig& Balance() const { return *loaded.gameConfig.BalanceConfig; }
    // The pointer is dereferenced without a check, so the type must be one that has a barrack
    // configuration.
    const Varnel::BarrackConfig& Barrack(UnitType type) const {
        return *loaded.gameConfig.GetBarrackConfig(type);
    }

    // Must agree with the `--balance-version 3` that the comparing test passes; otherwise the
    // expected figures would come from another version than the printed ones.
    static constexpr int kVersion = 3;
    Varnel::ContentLoadResult loaded = Varnel::LoadContent(Engine::DefaultContentDir());
};

// Prints levels 1 to 60 once, then compares single cells with what the configuration classes
// return for the same level. The levels picked lie on both sides of a change in a rule, so a shift
// by one level shows up.
TEST_F(BalanceTable, ItsNumbersAreTheConfigurationsAtTheLevelsWhereTheRulesTurn) {
    const CommandRun run = RunBalance({"--levels", "1-60", "--balance-version", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Table table(run.output);
    const auto& ally = Balance().DictAllyUnitConfig();
    const auto& enemy = Balance().DictEnemyUnitConfig();
    const auto& onStructure = Balance().DictEnemyUnitOnBuildingConfig();
    const Varnel::UnitConfig& structure = *Balance().EnemyBuildingConfig();
    const Varnel::UnitConfig& structure1 = *Balance().EnemyBuildingConfigStage1();
    const Varnel::BarrackConfig& cannon = Barrack(UnitType::Cannon);
    // The highest barrack level also bounds the arrays: the step from top - 1 to top is the last
    // one with a price, so the cost cell at top is empty.
    const int top = cannon.maxIndex();
    const Varnel::GameConfig& config = loaded.gameConfig;
    const auto* enemyDrops = config.enemyCoinDropConfig;
    using Key = std::array<std::string, 5>;
    // Builds the key of an ally row in the field; only the kind and the level vary between these
    // cases.
    const auto allyKey = [](std::string kind, int level) {
        return Key{"ally", "allyUnitConfig", std::move(kind), "field", std::to_string(level)};
    };
    const auto idleKey = [](int level) {
        return Key{"ally", "idleGold", "IdleGold", "headquarters", std::to_string(level)};
    };
    // Beyond the barrack's table, squad size and training time stay at their values for top, so
    // level 60 expects squadSize[top]. The build cost is upgradeCost[0] whatever the row's level,
    // and is checked on the row of level 60.
    const struct {
        Key row;
        std::string_view column;
        std::optional<double> want;  // nullopt: the cell is empty
    } cases[] = {
        // The special levels 10 and 50 and the level before each.
        {allyKey("Infantry", 9), "attack", ally.at(UnitType::Infantry).Attack(9, false)},
        {allyKey("Infantry", 10), "attack", ally.at(UnitType::Infantry).Attack(10, false)},
        {allyKey("Tanker", 49), "hitPoints", ally.at(UnitType::Tanker).Hitpoint(49, false)},
        {allyKey("Tanker", 50), "hitPoints", ally.at(UnitType::Tanker).Hitpoint(50, false)},
        // The unit price turns from its floor of 2 to the curve after level 2.
        {allyKey("Archer", 2), "unitUpgradeCost", Varnel::UnitConfig::UpgradeCost(2)},
        {allyKey("Archer", 3), "unitUpgradeCost", Varnel::UnitConfig::UpgradeCost(3)},
        {allyKey("Archer", 60), "unitUpgradeCost", Varnel::UnitConfig::UpgradeCost(60)},
        // The barrack's last step, its highest level and beyond its table.
        {allyKey("Cannon", top - 1), "barrackUpgradeCost", cannon.upgradeCost[top - 1]},
        {allyKey("Cannon", top - 1), "barrackUpgradeTime", cannon.upgradeTime[top - 1]},
        {allyKey("Cannon", top), "barrackUpgradeCost", std::nullopt},
        {allyKey("Cannon", top), "squadSize", cannon.squadSize[top]},
        {allyKey("Cannon", 60), "squadSize", cannon.squadSize[top]},
        {allyKey("Cannon", 60), "trainTime", cannon.trainTime[top]},
        {allyKey("Cannon", 1), "squadSize", cannon.squadSize[1]},
        {allyKey("Cannon", 60), "barrackBuildCost", cannon.upgradeCost[0]},
        {allyKey("Sniper", 1), "agroRange", ally.at(UnitType::Sniper).agroRange},
        // The level-ratio coin rule steps at a multiple of the ratio.
        {allyKey("Hammer", 4), "levelRatioCoin", config.GetAllyCoinVaroValue(UnitType::Hammer, 4)},
        {allyKey("Hammer", 5), "levelRatioCoin", config.GetAllyCoinVaroValue(UnitType::Hammer, 5)},
        {allyKey("Infantry", 1), "coinPercentage",
         config.allyDropCoinConfig->AllyDropConfig()->coinPercentage},
        // The idle gold of the headquarters and gold mine: the gain steps after every tenth level.
        {idleKey(10), "idleGoldPerMinAdded", Varnel::IdleGroup::GetIdleGoldValue(10)},
        {idleKey(11), "idleGoldPerMinAdded", Varnel::IdleGroup::GetIdleGoldValue(11)},
        {idleKey(2), "idleUpgradeCost", Varnel::IdleGroup::UpgradeCost(2)},
        {idleKey(3), "idleUpgradeCost", Varnel::IdleGroup::UpgradeCost(3)},
        {idleKey(60), "idleUpgradeCost", Varnel::IdleGroup::UpgradeCost(60)},
        {idleKey(3), "hitPoints", std::nullopt},
        {allyKey("Infantry", 3), "idleUpgradeCost", std::nullopt},
        // Enemies: the field, on structures, the structures and the rows of level 1.
        {{"enemy", "enemyUnitConfig", "Archer", "field", "10"},
         "attack",
         enemy.at(UnitType::Archer).Attack(10, false)},
        {{"enemy", "enemyUnitConfig", "Archer", "field", "10"},
         "coinValue",
         enemyDrops->GetEnemyDropConfig(Varnel::EnemyBuildingType::None)->coinValue},
        {{"enemy", "enemyUnitConfig", "Archer", "field", "10"}, "unitUpgradeCost", std::nullopt},
        {{"enemy", "enemyUnitConfig", "Sniper", "onStructure", "50"},
         "attack",
         onStructure.at(UnitType::Sniper).Attack(50, false)},
        {{"enemy", "enemyUnitConfig", "Sniper", "onStructure", "50"}, "coinNumber", std::nullopt},
        {{"enemy", "enemyUnitConfig", "Tower", "structure", "50"},
         "hitPoints",
         structure.Hitpoint(50, false)},
        {{"enemy", "enemyUnitConfig", "Tower", "structure", "50"},
         "coinNumber",
         enemyDrops->GetEnemyDropConfig(Varnel::EnemyBuildingType::Tower)->coinNumber},
        {{"enemy", "enemyUnitConfig", "Castle", "structure", "50"}, "coinNumber", std::nullopt},
        {{"enemy", "enemyUnitConfigStage1", "Gate", "structure", "1"},
         "hitPoints",
         structure1.Hitpoint(1, false)},
        {{"enemy", "enemyUnitConfigStage1", "Infantry", "field", "1"},
         "hitPoints",
         Balance().DictEnemyUnitConfigStage1().at(UnitType::Infantry).Hitpoint(1, false)},
    };
    for (const auto& c : cases) {
        // Identifies the case in a failure message, for example "ally allyUnitConfig Infantry
        // field 9 attack".
        const std::string name = fmt::format("{} {}", fmt::join(c.row, " "), c.column);
        const auto row = table.Find(c.row);
        // Has to be an ASSERT, since the row is dereferenced below; a missing row therefore ends
        // the test and leaves the later cases unchecked.
        ASSERT_TRUE(row) << name;
        const std::string& cell = table.Cell(*row, c.column);
        // An empty cell says that the figure does not apply to this row, which is different from a
        // printed 0.
        if (!c.want) {
            EXPECT_EQ(cell, "") << name;
        } else {
            // The expected double is narrowed to float before the exact comparison, so the printed
            // text must carry enough digits to give back the same float.
            EXPECT_EQ(Engine::ParseFloat(cell), static_cast<float>(*c.want)) << name;
        }
    }
}

// Checks the selection and not the figures: how many rows come out, and which teams and levels
// they name. A single number such as "7" is a range of one level, and leaving out `--team` gives
// both teams.
TEST_F(BalanceTable, TheRangeTeamAndVersionChooseTheRows) {
    const struct {
        std::vector<std::string> arguments;
        std::set<std::string> teams;
        std::set<std::string> levels;
        size_t
            rowsPerLevel;  // 6 ally kinds, idle gold; 2 x (6 field, 6 on structures, 4 structures)
    } cases[] = {
        {{"--levels", "49-50", "--team", "enemy"}, {"enemy"}, {"49", "50"}, 32},
        {{"--levels", "7", "--team", "ally"}, {"ally"}, {"7"}, 7},
        {{"--levels", "1-3"}, {"ally", "enemy"}, {"1", "2", "3"}, 39},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBalance(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const Table table(run.output);
        // The three cases expect 32 x 2 = 64, 7 x 1 = 7 and 39 x 3 = 117 rows, where 39 is the 32
        // enemy rows and the 7 ally rows of one level.
        EXPECT_EQ(table.RowCount(), c.rowsPerLevel * c.levels.size()) << c.arguments[1];
        std::set<std::string> teams, levels;
        for (size_t row = 0; row < table.RowCount(); ++row) {
            teams.insert(table.Cell(row, "team"));
            levels.insert(table.Cell(row, "level"));
        }
        EXPECT_EQ(teams, c.teams) << c.arguments[1];
        EXPECT_EQ(levels, c.levels) << c.arguments[1];
    }

    // Without a version the table is the one of the version a new player gets.
    const std::string newPlayer = std::to_string(Varnel::Game{}.balanceVersion);
    // The run with version 6 shows that the option has an effect; without it, the equality would
    // also hold if the version were ignored. It needs a new player's version to be other than 6.
    const CommandRun byDefault = RunBalance({"--levels", "1-20"});
    const CommandRun chosen = RunBalance({"--levels", "1-20", "--balance-version", newPlayer});
    const CommandRun other = RunBalance({"--levels", "1-20", "--balance-version", "6"});
    EXPECT_EQ(byDefault.output, chosen.output);
    EXPECT_NE(byDefault.output, other.output);
}

// The number of versions is taken from the loaded content, so the case just beyond the last
// version stays right when a version is added.
TEST(BalanceCommand, BadOptionsAreOneLineAndExitTwo) {
    const size_t versions =
        Varnel::LoadContent(Engine::DefaultContentDir()).gameConfig.listBalanceConfig.size();
    const std::string beyond = std::to_string(versions + 1);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--levels", "50-1"}, "--levels \"50-1\": the range is reversed"},
        {{"--levels", ""}, "--levels \"\": give a range of levels as A-B"},
        {{"--levels", "5-"}, "--levels \"5-\": give a range of levels as A-B"},
        {{"--levels", "0-10"}, "--levels \"0-10\": levels start at 1"},
        {{"--balance-version", beyond},
         fmt::format("--balance-version {}: the content has balance versions 1 to {}", beyond,
                     versions)},
        {{"--balance-version", "0"}, "--balance-version 0: the content has balance versions"},
        {{"--balance-version", "v2"}, "--balance-version v2: the content has balance versions"},
        {{"--team", "red"}, "--team \"red\": give ally, enemy or both"},
        {{"--plot"}, "--plot needs --out FILE"},
        {{"--out", ""}, "--out: the file name is empty"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBalance(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        // Nothing may reach the normal output, so a caller that redirects the table does not get
        // an error message in it.
        EXPECT_EQ(run.output, "") << c.message;
        // The message is searched for within the error text, so a case may give only its
        // beginning, as the one for version 0 does by leaving out the valid range.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // One newline in the whole text means exactly one finished line, with no usage text after
        // it.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

// Charts go beside the table, whatever the folder is called: its name reaches no command.
class BalanceCharts : public testing::Test {
protected:
    // The order of these members matters: folder is built from scratch, and out from folder. Only
    // the path is composed here, so the command itself has to create the folder when it writes the
    // table.
    Testing::TempDir scratch;
    const fs::path folder = scratch.Root() / "v3 \"quoted\" `touch sneaked` $(touch sneaked) |x";
    const fs::path out = folder / "units.csv";
};

TEST_F(BalanceCharts, WithoutGnuplotTheTableIsStillWrittenAndOneLineSaysWhy) {
    const Testing::TempDir emptyPath;
    // An empty folder as the whole PATH hides a gnuplot that is installed, so the test gives the
    // same result on any machine.
    const ScopedEnvironment path("PATH", emptyPath.Root().string());
    const CommandRun run = RunBalance({"--levels", "1-20", "--out", out.string(), "--plot"});
    // Missing charts do not count as a failure: the run still exits 0 and mentions them in its one
    // line of error text.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("gnuplot is not on PATH, so no charts were drawn"), std::string::npos)
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    // The file must equal, byte for byte, what the same range prints when no file is given.
    EXPECT_EQ(ReadFile(out), RunBalance({"--levels", "1-20"}).output);
    EXPECT_FALSE(fs::exists(folder / "balance_attack.png"));
}

TEST_F(BalanceCharts, GnuplotDrawsEachChartBesideTheTable) {
    if (!GnuplotOnPath()) GTEST_SKIP() << "gnuplot is not installed (scripts/bootstrap.sh)";
    const CommandRun run =
        RunBalance({"--levels", "1-50", "--out", out.string(), "--plot", "--balance-version", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(out));
    for (const char* chart : {"balance_attack.png", "balance_hit_points.png", "balance_costs.png"})
        EXPECT_TRUE(IsPng(folder / chart)) << chart;
    const std::string script = ReadFile(folder / "balance_charts.gp");
    // The word "quoted" occurs in the folder's name, so finding it in the script would mean that
    // the path had been written there.
    EXPECT_EQ(script.find("quoted"), std::string::npos);
    // Had a shell read the folder's name, `touch sneaked` would have run and left a file, either
    // in the folder or in the current one, so both are checked.
    EXPECT_FALSE(fs::exists(folder / "sneaked"));
    EXPECT_FALSE(fs::exists("sneaked"));

    // Without allies there are no prices to draw, so no chart of them.
    const CommandRun enemies = RunBalance({"--team", "enemy", "--out", out.string(), "--plot"});
    ASSERT_EQ(enemies.exitCode, 0) << enemies.errors;
    // The run's output is searched and not the folder, because the first run wrote its
    // balance_costs.png to the same place and the file is still there.
    EXPECT_EQ(enemies.output.find("balance_costs.png"), std::string::npos) << enemies.output;
    EXPECT_NE(enemies.output.find("balance_attack.png"), std::string::npos) << enemies.output;
}

TEST(BalanceCheck, TheShippedContentPasses) {
    const CommandRun run = RunBalance({"--check"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The output has to begin with the summary, so a violation reported ahead of it fails the
    // test.
    EXPECT_EQ(run.output.rfind("balance check: ", 0), 0u) << run.output;  // the summary alone
    EXPECT_NE(run.output.find("balance versions, levels 1-300: no violations\n"), std::string::npos)
        << run.output;
}

// The shipped content with one cell of one page changed.
std::string ChangeCell(const std::string& page, const std::string& row, size_t column,
                       const std::string& value) {
    // Changes the cell in each row whose first cell equals `row`; column counts from 0, and one
    // beyond the row throws. The cells are joined again with bare commas and no quoting, so this
    // suits only pages whose cells hold no commas, quotes or line breaks.
    VarnelModules::CsvTable cells = VarnelModules::ReadCsv(page).rows;
    for (auto& cellsOfRow : cells)
        if (cellsOfRow.at(0) == row) cellsOfRow.at(column) = value;
    std::string text;
    for (const auto& cellsOfRow : cells) text += fmt::format("{}\n", fmt::join(cellsOfRow, ","));
    return text;
}

// The check covers levels 1 to 300 and names the first bad level, then counts the rest. Hit points
// of 60 - 20 x (level - 1) are 0 at level 4 and -20 at level 5, so levels 5 to 300 are 296
// violations: one named and 295 more. A range of -900 is wrong from level 1, which leaves 299
// more. The text "many" is no number, so it is reported as a bad cell without a level.
TEST(BalanceCheck, EachViolationNamesItsTableKindLevelAndColumn) {
    const struct {
        std::string page;
        std::string row;    // the first cell of the row changed
        size_t column;      // of the cell changed
        std::string value;  // put there
        std::string line;   // a line of the check's output
    } cases[] = {
        // Hit points 60, 20 fewer a level: below zero from level 5 to the last level checked.
        {"tables/balance2_ally.csv", "Ally Infantry", 6, "-20",
         "tables/balance2_ally.csv, Infantry, level 5, hitPoints: -20 is negative (and at 295 "
         "more levels)"},
        {"tables/balance6_enemy.csv", "Enemy Archer on Tower", 13, "-900",
         "tables/balance6_enemy.csv, Archer on a structure, level 1, agroRange: -900 is negative "
         "(and at 299 more levels)"},
        {"tables/balance4_enemy_stage1.csv", "Enemy Structures", 4, "many",
         "tables/balance4_enemy_stage1.csv: cell:"},
    };
    for (const auto& c : cases) {
        // Each case gets its own copy of the content, so one case's change cannot show up in the
        // next.
        const Testing::ScratchContent content;
        content.Write(c.page, ChangeCell(content.Read(c.page), c.row, c.column, c.value));
        const CommandRun run = RunBalance({"--check", "--content-dir", content.Root().string()});
        EXPECT_EQ(run.exitCode, 1) << c.line;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("no violations"), std::string::npos) << run.output;
    }
}

// One unreadable number in a barrack page is enough to stop the command before it writes anything.
// The exit code is 1 and not 2, because the options themselves were good.
TEST(BalanceCheck, ContentThatFailsToLoadGivesNoTable) {
    const Testing::ScratchContent content;
    const std::string page = "tables/barrack_archer.csv";
    content.Write(page, ChangeCell(content.Read(page), "2", 1, "lots"));
    const Testing::TempDir scratch;
    const CommandRun run = RunBalance({"--content-dir", content.Root().string(), "--out",
                                       (scratch.Root() / "units.csv").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("tables/barrack_archer.csv: cell:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("faults, so no table was written"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(scratch.Root() / "units.csv"));
}

}  // namespace
