/*
 * Registers the subcommand and, once it is parsed, finds the content folder, runs the check and
 * prints the violations with a closing count. The status goes out through a reference, so the
 * caller's exitCode must outlive parsing.
 */
#include "app/content_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "app/command_options.h"
#include "app/content_check.h"
#include "engine/paths.h"

namespace {

int RunContentCheck(const std::filesystem::path& chosenContentDir) {
    // An empty choice leaves the search to the lookup. If that finds nothing, its reason goes to
    // standard error and no check runs.
    const Engine::ContentLookup content = Engine::FindContentDir(chosenContentDir);
    if (content.dir.empty()) {
        fmt::print(stderr, "siegeworks content: {}\n", content.error);
        return 1;
    }
    const Varnel::ContentCheckResult result = Varnel::CheckContentWhole(content.dir);
    for (const std::string& violation : result.violations) fmt::print("{}\n", violation);
    const size_t count = result.violations.size();
    // Two violations in 40 templates read "content check: 40 templates: 2 violations".
    fmt::print("content check: {} templates: {}\n", result.templateCount,
               count == 0   ? std::string("whole")
               : count == 1 ? std::string("1 violation")
                            : fmt::format("{} violations", count));
    std::fflush(stdout);
    return result.Ok() ? 0 : 1;
}

}  // namespace

void AddContentCommand(CLI::App& app, int& exitCode) {
    // Shared ownership, because parsing happens after this function has returned.
    auto dir = std::make_shared<std::filesystem::path>();
    auto check = std::make_shared<bool>(false);
    CLI::App* command = app.add_subcommand(
        "content",
        "--check loads the game scene and every template as the game does and names, by file "
        "and object path, each unset reference, canvas element without a rectangle, missing "
        "controller, popup button without a listener, and a close-popup switch no popup "
        "carries; it exits 1 on any.");
    // Being required, the flag is enforced by CLI11, so the callback need not test it.
    command->add_flag("--check", *check, "Check the content (the command's one action)")
        ->required();
    AddContentDirOption(*command, *dir);
    // The flag writes into *check while parsing: the callback keeps it alive.
    command->callback([dir, check, &exitCode] { exitCode = RunContentCheck(*dir); });
}
