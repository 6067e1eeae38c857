/*
 * Parses short command lines with the shared folder options and looks at the folders filled in or
 * at the error message. Parse builds a new CLI11 app for each line, so no state passes from one
 * case to the next.
 */
#include "app/command_options.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

struct Parsed {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::string error;  // CLI11's message; empty when the line parsed
};

// A command with the shared folder options, parsing `cmd <arguments>`.
Parsed Parse(std::vector<std::string> arguments) {
    CLI::App app{"test", "siegeworks"};
    CLI::App* command = app.add_subcommand("cmd");
    Parsed parsed;
    AddContentDirOption(*command, parsed.contentDir, true);
    AddDataDirOption(*command, parsed.dataDir, "somewhere");
    // The subcommand's name must go in before the reversal, so that it ends up last and CLI11
    // reads it first.
    arguments.insert(arguments.begin(), "cmd");
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        // The exception is turned into text, so a test can compare messages; the folders may then
        // be unset.
        parsed.error = error.what();
    }
    return parsed;
}

TEST(CommandOptions, EmptyOrMissingFoldersAreRejectedByName) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
        {{"--content-dir", ""}, "--content-dir: the folder name is empty"},
        {{"--content", ""}, "--content: the folder name is empty"},
        {{"--content-dir", "/nowhere/at/all"}, "--content-dir: no folder at /nowhere/at/all"},
        {{"--content", "/nowhere/at/all"}, "--content: no folder at /nowhere/at/all"},
    };
    for (const auto& [arguments, expected] : cases) {
        const Parsed parsed = Parse(arguments);
        EXPECT_NE(parsed.error.find(expected), std::string::npos)
            << arguments[0] << ": " << parsed.error;
    }
}

TEST(CommandOptions, TheOlderContentNameFillsTheSameFolderAndStaysOutOfTheHelp) {
    const Testing::TempDir content;
    const std::string dir = content.Root().string();
    EXPECT_EQ(Parse({"--content-dir", dir}).contentDir, content.Root());
    EXPECT_EQ(Parse({"--content", dir}).contentDir, content.Root());
    // The data folder need not exist yet, unlike the content folder: "new" is never created here
    // and is still accepted.
    EXPECT_EQ(Parse({"--data-dir", dir + "/new"}).dataDir, content.Root() / "new");

    CLI::App app{"test", "siegeworks"};
    std::filesystem::path ignored;
    AddContentDirOption(app, ignored, true);
    EXPECT_NE(app.help().find("--content-dir"), std::string::npos);
    // The space after the name matters, because "--content" alone would also match
    // "--content-dir".
    EXPECT_EQ(app.help().find("--content "), std::string::npos) << app.help();
}

}  // namespace
