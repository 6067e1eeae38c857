/*
 * Checks how the game finds its content folder. LookUpContentDir works only from the ContentSearch
 * it is given, so the tests can describe a whole machine inside a temporary directory. It tries
 * the chosen folder, then the environment, then a share folder relative to the executable, and
 * last the source tree for programs in the build tree. The result carries either a folder or an
 * error text, and both are compared. The final test uses the real surroundings of the test binary
 * instead.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A machine with a build tree, its source tree and an installed copy, each with a content
// folder, and a bare program outside all of them.
class ContentSearchTest : public testing::Test {
protected:
    ContentSearchTest() {
        for (const char* dir : {"src/content", "build/app", "usr/bin",
                                "usr/share/siegeworks/content", "mine", "env", "elsewhere"}) {
            fs::create_directories(root() / dir);
        }
    }
    fs::path root() const { return tmp_.Root(); }
    // Leaves chosen and environment empty, which means not given; tests that need them fill them
    // in afterwards.
    ContentSearch From(const char* executable) const {
        ContentSearch search;
        search.executable = root() / executable;
        search.buildDir = root() / "build";
        search.sourceDir = root() / "src";
        return search;
    }

private:
    Testing::TempDir tmp_;
};

TEST_F(ContentSearchTest, EachPlaceIsTriedInOrder) {
    // Each row takes away the winner of an earlier one: the option beats the environment, and the
    // environment beats the source tree. With neither, usr/bin leads to usr/share beside it, and a
    // program under build leads to src/content.
    const struct {
        const char* executable;
        const char* chosen;
        const char* environment;
        const char* expected;  // below root
    } cases[] = {
        {"build/app/siegeworks", "mine", "env", "mine"},
        {"build/app/siegeworks", "", "env", "env"},
        {"usr/bin/siegeworks", "", "", "usr/share/siegeworks/content"},
        {"build/app/siegeworks", "", "", "src/content"},
        {"build/tests/tests_engine", "", "", "src/content"},
    };
    for (const auto& c : cases) {
        ContentSearch search = From(c.executable);
        // An empty entry must leave the field unset, because root() joined with an empty string is
        // still a non-empty path and would count as given.
        if (*c.chosen) search.chosen = root() / c.chosen;
        if (*c.environment) search.environment = root() / c.environment;
        const ContentLookup found = LookUpContentDir(search);
        EXPECT_EQ(found.dir, root() / c.expected) << c.executable << " " << c.chosen;
        EXPECT_EQ(found.error, "");
    }
}

TEST_F(ContentSearchTest, AnInstalledGameIsPreferredToTheSourceTree) {
    // Now both candidates exist for a program in build/bin: the share folder one level above it,
    // and src/content, which the fixture made.
    fs::create_directories(root() / "build/share/siegeworks/content");
    EXPECT_EQ(LookUpContentDir(From("build/bin/siegeworks")).dir,
              root() / "build/share/siegeworks/content");
}

TEST_F(ContentSearchTest, AGivenFolderThatIsMissingIsReportedNotPassedOver) {
    ContentSearch chosen = From("build/app/siegeworks");
    chosen.chosen = root() / "nowhere";
    const ContentLookup fromOption = LookUpContentDir(chosen);
    // src/content exists and would be found without the option, so an empty result shows that the
    // search stops at the bad folder. The error names the option or the variable, whichever
    // supplied the path.
    EXPECT_TRUE(fromOption.dir.empty());
    EXPECT_EQ(fromOption.error,
              "no content folder at " + (root() / "nowhere").string() + " (--content-dir)");

    ContentSearch fromEnvironment = From("build/app/siegeworks");
    fromEnvironment.environment = root() / "nowhere";
    EXPECT_EQ(
        LookUpContentDir(fromEnvironment).error,
        "no content folder at " + (root() / "nowhere").string() + " ($SIEGEWORKS_CONTENT_DIR)");
}

TEST_F(ContentSearchTest, AProgramOutsideTheBuildTreeNeverReadsTheSourceTree) {
    // The executable lies outside buildDir, so src/content is neither used nor listed in the
    // error. The only place left is relative to the program: from elsewhere up to the root, then
    // share/siegeworks/content.
    const ContentLookup found = LookUpContentDir(From("elsewhere/siegeworks"));
    EXPECT_TRUE(found.dir.empty());
    EXPECT_EQ(found.error, "no content folder: looked in " +
                               (root() / "share/siegeworks/content").string() +
                               "; give --content-dir or set SIEGEWORKS_CONTENT_DIR");
}

TEST_F(ContentSearchTest, WithNoContentAnywhereTheErrorNamesEveryPlace) {
    fs::remove_all(root() / "src/content");
    const ContentLookup found = LookUpContentDir(From("build/app/siegeworks"));
    EXPECT_TRUE(found.dir.empty());
    // From build/app the share folder resolves to build/share, and it is named before the source
    // tree, in the order of the search.
    EXPECT_NE(found.error.find((root() / "build/share/siegeworks/content").string() + " and " +
                               (root() / "src/content").string()),
              std::string::npos)
        << found.error;
}

TEST(ContentDirTest, ATestBinaryFindsTheShippedContentWithoutHelp) {
    const fs::path dir = DefaultContentDir();
    // An empty path would turn the next check into a lookup relative to the working directory.
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "templates/scenes/game.json")) << dir;
}

}  // namespace
}  // namespace Engine
