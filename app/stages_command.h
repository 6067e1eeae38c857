#pragma once
// `siegeworks stages`: builds each stage template of the content from its layout under
// `stages/`: the structure and barrack-slot templates it names are copied in at their places,
// then the stage's own authoring operations fill its lists of battlefield objects, torches and
// barrack slots, and its walkable surface must give a walkable mesh. The result is written to
// `templates/stages/`.

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

struct StageBuildResult {
    std::string json;   // the stage template; empty on failure
    std::string error;  // "layout: what is wrong" on failure
};

// The stage template of one layout file, read against the templates of contentDir.
StageBuildResult BuildStageTemplate(const std::filesystem::path& contentDir,
                                    const std::filesystem::path& layoutFile);

// Adds the command; when it runs, its exit status goes to exitCode (0 written, 1 failed).
void AddStagesCommand(CLI::App& app, int& exitCode);
