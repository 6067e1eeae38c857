/*
 * Runs the `sim` command in-process and checks its exit code, its two output streams and the files
 * it leaves behind. RunSim keeps the streams of the latest run in the fixture, whose environment
 * variables point the player's folders and the temporary folder at scratch ones. Tests that need a
 * special starting point first write a save through a loaded game, then hand its folder to the
 * command with --data-dir. Report tests read the CSV files back by column name and check that
 * their sums agree.
 */
#include "app/sim_command.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/controllers.h"
#include "core/pool.h"
#include "data/data_controller.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/application.h"
#include "engine/file_read.h"
#include "tests/support/command_run.h"
#include "tests/support/loaded_game.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using Testing::ScopedEnvironment;

bool IsEmptyFolder(const fs::path& dir) {
    // The first test guards the second: is_empty throws on a missing path, while this function
    // answers false for one.
    return fs::is_directory(dir) && fs::is_empty(dir);
}

// `siegeworks sim` with these arguments, as main runs it, with the player's folders and the
// temporary folder each an empty folder of the test's own.
class SimCommandTest : public testing::Test {
protected:
    int RunSim(std::vector<std::string> arguments) {
        // Callers pass only the options; the subcommand's name has to come first for the parser.
        arguments.insert(arguments.begin(), "sim");
        const Testing::CommandRun run = Testing::RunCommand(
            [](CLI::App& app, int& exitCode) { AddSimCommand(app, "0.0.0", exitCode); },
            std::move(arguments));
        // Both strings are replaced on each call, so a test with two runs must check the first
        // before starting the second.
        errors = run.errors;
        output = run.output;
        return run.exitCode;
    }

    // The folders are declared before the variables that take their paths. Members are destroyed
    // in reverse, so the variables go first and the folders after them.
    Testing::TempDir xdgData, home, temporary;
    ScopedEnvironment xdgVariable{"XDG_DATA_HOME", xdgData.Root()};
    ScopedEnvironment homeVariable{"HOME", home.Root()};
    ScopedEnvironment temporaryVariable{"TMPDIR", temporary.Root()};
    std::string errors;  // standard error of the last run
    std::string output;  // its standard output
};

TEST_F(SimCommandTest, WithoutADataDirThePlayersFolderIsLeftAloneAndTheScratchOneRemoved) {
    ASSERT_EQ(RunSim({"--frames", "400"}), 0) << errors;  // past the quit save's guard
    EXPECT_TRUE(IsEmptyFolder(xdgData.Root()));
    EXPECT_TRUE(IsEmptyFolder(home.Root()));
    // The path is still readable after the run, though the folder itself is gone; its parent shows
    // that the scratch folder was made under TMPDIR.
    const fs::path used = Engine::Application::DataPath();
    EXPECT_EQ(used.parent_path(), temporary.Root()) << used;
    EXPECT_TRUE(IsEmptyFolder(temporary.Root()));
}

TEST_F(SimCommandTest, ARunThatFailsRemovesItsScratchFolderToo) {
    // The scene name is one that has no template, so the run fails after the data path has been
    // set.
    EXPECT_EQ(RunSim({"--scene", "scenes/none"}), 1);
    EXPECT_NE(errors.find("no scene template \"scenes/none\""), std::string::npos) << errors;
    EXPECT_EQ(Engine::Application::DataPath().parent_path(), temporary.Root());
    EXPECT_TRUE(IsEmptyFolder(temporary.Root()));
    EXPECT_TRUE(IsEmptyFolder(xdgData.Root()));
}

TEST_F(SimCommandTest, AGivenDataDirKeepsTheSave) {
    const fs::path player = home.Root() / "player";
    ASSERT_EQ(RunSim({"--frames", "400", "--data-dir", player.string()}), 0) << errors;
    EXPECT_TRUE(fs::exists(player / "settings.db"));
    EXPECT_TRUE(IsEmptyFolder(temporary.Root()));
}

TEST_F(SimCommandTest, AMissingContentFolderIsOneLineNamingIt) {
    const ScopedEnvironment content{"SIEGEWORKS_CONTENT_DIR", home.Root() / "nowhere"};
    EXPECT_EQ(RunSim({}), 1);
    // Equality, not a search: any further line on standard error fails the test.
    EXPECT_EQ(errors, "siegeworks sim: no content folder at " + (home.Root() / "nowhere").string() +
                          " ($SIEGEWORKS_CONTENT_DIR)\n");
}

// A save as a quit leaves it between the last structure's fall and the win: the level's record
// is complete, the win not yet counted.
void SaveAWonButUncountedLevel(const fs::path& folder, int level = 1) {
    // The game must stay alive to the end of the function, since the Pool and Controllers lookups
    // below reach its objects. It is destroyed on return, before the caller runs the command on
    // the same folder. An ASSERT here leaves only this function, not the calling test.
    Testing::LoadedGame game(folder);
    // 300 frames of 1/60 s are 5 s of play.
    for (int frame = 0; frame < 300; ++frame) {  // the level is under way
        game.clock.Advance(1.0 / 60.0);
        game.session.RunFrame();
    }
    ASSERT_EQ(Varnel::Pool::Get<Varnel::Game>()->gameState, Varnel::GameState::Playing);
    auto* player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    // The fields are set directly and no further frame runs, so the game has no chance to count
    // the win before the save.
    for (Varnel::EnemyBuildingData& structure : player->listEnemyBuilding) {
        structure.curHP = 0;
        structure.isDestroyed = true;
    }
    ASSERT_TRUE(player->IsLevelComplete());
    // The level is changed last, after the completeness check, so a caller can put the same won
    // record at any level number.
    player->level = level;
    Varnel::Controllers::Get<Varnel::DataController>()->SaveData(false);
}

TEST_F(SimCommandTest, TheBotAnswersALevelThatStartsWon) {
    const fs::path folder = home.Root() / "player";
    SaveAWonButUncountedLevel(folder);
    ASSERT_EQ(RunSim({"--autoplay", "--levels", "2", "--max-level-seconds", "600", "--data-dir",
                      folder.string()}),
              0)
        << errors;
    // Level 1 has nothing left to destroy, yet it must get its own output line before level 2 is
    // played.
    EXPECT_NE(output.find("{\"level\":1,"), std::string::npos) << output;
    EXPECT_NE(output.find("{\"level\":2,"), std::string::npos) << output;
}

TEST_F(SimCommandTest, AWinAtTheHighestLevelKeepsIt) {
    // One more than this does not fit an int, so a win that added one to the level would overflow.
    constexpr int kMax = std::numeric_limits<int>::max();
    const fs::path folder = home.Root() / "player";
    SaveAWonButUncountedLevel(folder, kMax);
    ASSERT_EQ(RunSim({"--autoplay", "--levels", "1", "--data-dir", folder.string()}), 0) << errors;
    EXPECT_NE(output.find("{\"level\":" + std::to_string(kMax) + ","), std::string::npos) << output;
    // Loading the folder again reads the level from the save, not from the finished run. The
    // object is named so that it outlives the Pool lookup below.
    const Testing::LoadedGame next(folder);
    EXPECT_EQ(Varnel::Pool::Get<Varnel::PlayerSecret>()->level, kMax);
}

// A CSV file of the report: its header's names, then each row by column name.
struct Csv {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    size_t badRows = 0;  // rows whose cell count differs from the header's
};

// Splits at each comma and knows no quoting. "1,,3" gives three cells, the middle one empty.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
    return cells;
}

// The first line names the columns; later lines become rows. A row with a different cell count is
// only counted in badRows, so callers check that field as well as the rows.
Csv ReadCsv(const fs::path& path) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(path.string());
    Csv csv;
    std::stringstream lines(read.text);
    std::string line;
    if (std::getline(lines, line)) csv.header = Cells(line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != csv.header.size()) {
            ++csv.badRows;
            continue;
        }
        auto& row = csv.rows.emplace_back();
        for (size_t i = 0; i < cells.size(); ++i) row[csv.header[i]] = cells[i];
    }
    return csv;
}

// Adds up the columns whose names begin with the prefix. Case and position matter: "earned" does
// not match "goldEarned", so a total is never added to its own parts. A matching cell that is no
// number makes stoll throw.
long long Sum(const std::map<std::string, std::string>& row, std::string_view prefix) {
    long long sum = 0;
    for (const auto& [column, value] : row) {
        if (column.starts_with(prefix)) sum += std::stoll(value);
    }
    return sum;
}

TEST_F(SimCommandTest, TheProgressionReportsBooksAddUpLevelByLevel) {
    const fs::path folder = home.Root() / "report";
    ASSERT_EQ(RunSim({"--autoplay", "--levels", "2", "--report", folder.string()}), 0) << errors;
    // One line of output per level played.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
    const Csv levels = ReadCsv(folder / "levels.csv");
    ASSERT_EQ(levels.rows.size(), 2u);
    EXPECT_EQ(levels.badRows, 0u);
    for (size_t i = 0; i < levels.rows.size(); ++i) {
        const auto& row = levels.rows[i];
        SCOPED_TRACE(row.at("level"));
        EXPECT_EQ(row.at("level"), std::to_string(i + 1));
        const long long earned = std::stoll(row.at("goldEarned"));
        const long long spent = std::stoll(row.at("goldSpent"));
        EXPECT_GT(earned, 0);
        EXPECT_GT(spent, 0);
        // What came in less what went out must equal the change in the purse over the level.
        EXPECT_EQ(earned - spent, std::stoll(row.at("goldEnd")) - std::stoll(row.at("goldStart")));
        // The columns per source must add up to the total, so a gold source missing from the
        // breakdown shows here.
        EXPECT_EQ(Sum(row, "earned"), earned);
        EXPECT_EQ(Sum(row, "spent"), spent);
        EXPECT_GT(Sum(row, "killed"), 0);
    }
    const Csv timeline = ReadCsv(folder / "timeline.csv");
    EXPECT_EQ(timeline.badRows, 0u);
    ASSERT_FALSE(timeline.rows.empty());
    for (size_t i = 0; i < timeline.rows.size(); ++i)
        EXPECT_EQ(timeline.rows[i].at("minute"), std::to_string(i + 1));
}

TEST_F(SimCommandTest, AChosenAbGroupIsThePlayersFromTheFirstStart) {
    // The script runs 10 frames and prints the state, which carries the stored group and the
    // balance version.
    const fs::path script = home.Root() / "state.siege";
    std::ofstream(script) << "wait 10\nstate\n";
    ASSERT_EQ(RunSim({"--script", script.string(), "--ab-group", "AB_20210518_v2"}), 0) << errors;
    // The group ending in v2 is stored as 1 under its test's name.
    EXPECT_NE(output.find(R"("stored":{"AB_20210518":1})"), std::string::npos) << output;
    EXPECT_NE(output.find(R"("balanceVersion":2)"), std::string::npos) << "the group's own variant";

    // An unknown group ends the run with 1, and the message lists the groups that would be
    // accepted.
    EXPECT_EQ(RunSim({"--autoplay", "--ab-group", "AB_20210518_v9"}), 1);
    EXPECT_NE(errors.find("--ab-group \"AB_20210518_v9\": no A/B test of the content has that "
                          "group; the active tests' groups are AB_20210518_v1 AB_20210518_v2"),
              std::string::npos)
        << errors;
}

TEST_F(SimCommandTest, AnExistingReportFolderIsRefusedUnlessForced) {
    const fs::path folder = home.Root() / "report";
    // The folder is empty: its mere existence is enough for the refusal.
    fs::create_directories(folder);
    EXPECT_EQ(RunSim({"--autoplay", "--levels", "1", "--report", folder.string()}), 1);
    EXPECT_EQ(errors, "siegeworks sim: the report folder " + folder.string() +
                          " exists; add --force to write over its report\n");
    // The refusal comes before anything is written.
    EXPECT_FALSE(fs::exists(folder / "levels.csv"));
    ASSERT_EQ(RunSim({"--autoplay", "--levels", "1", "--report", folder.string(), "--force"}), 0)
        << errors;
    EXPECT_EQ(ReadCsv(folder / "levels.csv").rows.size(), 1u);
}

TEST_F(SimCommandTest, ChartsWithoutGnuplotStillLeaveTheReport) {
    // The only entry of PATH is a folder that was not created, so no gnuplot can be found,
    // whatever the machine has installed.
    const ScopedEnvironment path{"PATH", home.Root() / "no-programs"};
    const fs::path folder = home.Root() / "report";
    // A missing chart program is reported on standard error but does not fail the run.
    ASSERT_EQ(RunSim({"--autoplay", "--levels", "1", "--report", folder.string(), "--plot"}), 0)
        << errors;
    EXPECT_NE(errors.find("siegeworks sim: gnuplot is not on PATH, so no charts were drawn"),
              std::string::npos)
        << errors;
    EXPECT_EQ(ReadCsv(folder / "levels.csv").rows.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "progression_levels.png"));
}

}  // namespace
