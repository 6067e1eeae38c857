#include "app/sim_command.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "tests/support/command_run.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using Testing::ScopedEnvironment;

bool IsEmptyFolder(const fs::path& dir) {
    return fs::is_directory(dir) && fs::is_empty(dir);
}

// `siegeworks sim` with these arguments, as main runs it, with the player's folders and the
// temporary folder each an empty folder of the test's own.
class SimCommandTest : public testing::Test {
protected:
    int RunSim(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "sim");
        const Testing::CommandRun run = Testing::RunCommand(
            [](CLI::App& app, int& exitCode) { AddSimCommand(app, "0.0.0", exitCode); },
            std::move(arguments));
        errors = run.errors;
        return run.exitCode;
    }

    Testing::TempDir xdgData, home, temporary;
    ScopedEnvironment xdgVariable{"XDG_DATA_HOME", xdgData.Root()};
    ScopedEnvironment homeVariable{"HOME", home.Root()};
    ScopedEnvironment temporaryVariable{"TMPDIR", temporary.Root()};
    std::string errors;  // standard error of the last run
};

TEST_F(SimCommandTest, WithoutADataDirThePlayersFolderIsLeftAloneAndTheScratchOneRemoved) {
    ASSERT_EQ(RunSim({"--frames", "400"}), 0) << errors;  // past the quit save's guard
    EXPECT_TRUE(IsEmptyFolder(xdgData.Root()));
    EXPECT_TRUE(IsEmptyFolder(home.Root()));
    const fs::path used = Engine::Application::DataPath();
    EXPECT_EQ(used.parent_path(), temporary.Root()) << used;
    EXPECT_TRUE(IsEmptyFolder(temporary.Root()));
}

TEST_F(SimCommandTest, ARunThatFailsRemovesItsScratchFolderToo) {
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
    EXPECT_EQ(errors, "siegeworks sim: no content folder at " + (home.Root() / "nowhere").string() +
                          " ($SIEGEWORKS_CONTENT_DIR)\n");
}

}  // namespace
