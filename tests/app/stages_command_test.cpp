// The stages command: each shipped stage template is exactly what its layout builds, and a bad
// layout is named with what is wrong.

#include "app/stages_command.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/file_read.h"
#include "engine/paths.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Adds nothing to SceneTest; it gives these tests a suite name of their own.
class StagesCommandTest : public Testing::SceneTest {};

TEST_F(StagesCommandTest, EveryShippedStageIsWhatItsLayoutBuilds) {
    const std::filesystem::path content = Engine::DefaultContentDir();
    // Covers stage_0 to stage_6. A further stage is not compared until this bound is raised.
    for (int s = 0; s < 7; ++s) {
        const std::string name = "stage_" + std::to_string(s) + ".json";
        const StageBuildResult built = BuildStageTemplate(content, content / "stages" / name);
        ASSERT_EQ(built.error, "") << name;
        const Engine::FileReadResult shipped =
            Engine::ReadWholeFile((content / "templates/stages" / name).string());
        ASSERT_TRUE(shipped.Ok()) << name;
        // The shipped file ends in a newline that the built JSON lacks, so one is added. Comparing
        // inside EXPECT_TRUE keeps a mismatch from printing both whole files.
        EXPECT_TRUE(shipped.text == built.json + "\n")
            << name << " differs from its layout: run siegeworks stages";
    }
}

TEST_F(StagesCommandTest, ABadLayoutIsNamedWithWhatIsWrong) {
    const std::filesystem::path content = Engine::DefaultContentDir();
    // The fragments from here on are valid pieces, so that each layout put together from them
    // fails for the one fault its row names.
    const std::string ground = R"("ground": {"centerZ": 0, "width": 20, "depth": 20})";
    const std::string slot = R"({"lane": 1, "position": [0, 0, -5], "yaw": 315, "rallyX": 0})";
    // This is a single milestone, itself a list of structures; the rows put it inside the outer
    // brackets of "milestones".
    const std::string castle =
        R"([{"template": "structures/enemy_castle", "lane": 0, "position": [0, 0, 5]}])";
    const std::string rest =
        R"("goldMine": [5, 0, -5], "headquarters": [0, 0, -8], "guardPost": [0, 0, 8])";
    // Each row pairs a layout with a piece of the expected message. The row without "headquarters"
    // spells out its other places, because the shared fragment would bring the missing key back.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not JSON"},
        {R"({"name": "s", "slots": [)" + slot + R"(], "milestones": [)" + castle +
             R"(], "goldMine": [5, 0, -5], "guardPost": [0, 0, 8], )" + ground + "}",
         "missing \"headquarters\""},
        {R"({"name": "s", "milestones": [], )" + rest + ", " + ground + "}", "missing \"slots\""},
        {R"({"name": "s", "slots": [)" + slot +
             R"(], "milestones": [[{"template": "structures/none", "lane": 1,
             "position": [0, 0, 5]}]], )" +
             rest + ", " + ground + "}",
         "structures/none.json"},
        {R"({"name": "s", "slots": [)" + slot + R"(], "milestones": [)" + castle + "], " + rest +
             R"(, "ground": {"centerZ": 0, "width": 0, "depth": 0}})",
         "gives no mesh"},
    };
    Testing::TempDir dir;
    for (const auto& [layout, fault] : cases) {
        // Every round overwrites the same file, so the path expected in the message stays the
        // same.
        dir.Write("bad.json", layout);
        const StageBuildResult built = BuildStageTemplate(content, dir.Root() / "bad.json");
        // A failed build must return no JSON at all, and its error must hold both the layout's
        // path and the fault.
        EXPECT_EQ(built.json, "") << layout;
        EXPECT_NE(built.error.find((dir.Root() / "bad.json").string() + ": "), std::string::npos)
            << built.error;
        EXPECT_NE(built.error.find(fault), std::string::npos) << built.error;
    }
}

}  // namespace
