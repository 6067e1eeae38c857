/*
 * Binds command-line options to variables that the caller owns, so those variables must live until
 * CLI11 has parsed the arguments. Folder values share one check, whether it runs as a CLI11
 * validator or by hand inside the callback of the hidden alias. The consent answer takes a second
 * step after parsing: it is put into the process environment, so that step has to come before the
 * setting is read.
 */
#include "app/command_options.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "engine/build_settings.h"
#include "services/consent/local_consent_sdk.h"

namespace {

// What is wrong with a folder option's value; empty when nothing is. An empty name is a mistake
// (an unset shell variable, say), never a request for the default.
std::string CheckFolder(const std::string& text, bool mustExist) {
    if (text.empty()) return "the folder name is empty; give a folder, or leave the option out";
    std::error_code error;
    // The error_code overload keeps a path that cannot be examined from throwing: it counts as no
    // folder. With mustExist false a missing folder passes, so a data folder may be named before
    // it exists.
    if (mustExist && !std::filesystem::is_directory(text, error)) {
        return fmt::format("no folder at {}", text);
    }
    // CLI11 takes an empty string from a validator as success and other text as the error to show.
    return "";
}

CLI::Validator FolderCheck(bool mustExist) {
    return CLI::Validator(
        [mustExist](const std::string& text) { return CheckFolder(text, mustExist); }, "",
        "folder");
}

}  // namespace

void AddContentDirOption(CLI::App& command, std::filesystem::path& dir, bool withContentAlias) {
    command
        .add_option("--content-dir", dir,
                    "The game's content folder (default: $SIEGEWORKS_CONTENT_DIR, else the "
                    "installed share/siegeworks/content beside the executable, else the source "
                    "tree's when run from the build tree)")
        ->check(FolderCheck(true))
        ->type_name("DIR");
    if (withContentAlias) {
        // Hidden options have no name in CLI11's own messages, so this one names itself.
        command
            .add_option_function<std::string>(
                "--content",
                [&dir](const std::string& text) {
                    // The callback runs during parsing, after this function has returned, so it
                    // refers to the caller's dir and to no local. The check comes before the
                    // assignment, so a refused value leaves dir as it was.
                    const std::string error = CheckFolder(text, true);
                    if (!error.empty()) throw CLI::ValidationError("--content", error);
                    dir = text;
                },
                "The older name of --content-dir")
            ->group("");
    }
}

void AddDataDirOption(CLI::App& command, std::filesystem::path& dir, std::string_view defaultText) {
    command
        .add_option(
            "--data-dir", dir,
            fmt::format("The player's data folder: saves and settings (default: {})", defaultText))
        ->check(FolderCheck(false))
        ->type_name("DIR");
}

void AddSceneOption(CLI::App& command, std::string& scene) {
    command
        .add_option("--scene", scene,
                    "The scene template to start, by name below the content's templates folder")
        ->capture_default_str();
}

void AddSeedOption(CLI::App& command, uint32_t& seed) {
    command.add_option("--seed", seed, "Seed of the game's shared random generator")
        ->capture_default_str();
}

void AddConsentOption(CLI::App& command, std::string& consent) {
    command
        .add_option("--consent", consent,
                    "How the ad SDK answers the consent step: ask (the player is asked) or silent "
                    "(it never answers, so the panel shows after 10 s); without it only a "
                    "player's window asks, never a run with a script or a screenshot")
        ->check(CLI::IsMember({"ask", "silent"}))
        ->type_name("ask|silent");
}

void ApplyConsentOption(const std::string& consent) {
    // Without the option the environment stays untouched, so a value set there before the run
    // still holds.
    if (consent.empty()) return;
    // The build settings' environment override, so the services read it as any run setting.
    const std::string name =
        Engine::BuildSettings::EnvironmentName(Varnel::LocalConsentDef::STATE_SETTING);
    // The final 1 replaces an existing value, so the command line wins over the environment.
    // setenv copies both strings, so the local name may go out of scope.
    setenv(name.c_str(), consent.c_str(), 1);
}

CLI::Option* AddVerboseOption(CLI::App& command, bool& verbose) {
    return command.add_flag("--verbose", verbose,
                            "Show the whole log on standard error; by default the terminal "
                            "shows only what needs you and the game's diagnostics go to the log "
                            "file");
}
