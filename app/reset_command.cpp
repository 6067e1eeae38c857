/*
 * Adds the `reset` subcommand, whose callback empties the saved game in a data folder once a copy
 * of it is put aside. A folder without a settings file ends the run early with success; otherwise
 * the content folder is looked up, the data folder is locked, and then the store is opened and
 * handed with the secure prefs to StartOver. The result of the callback lands in the caller's
 * exitCode.
 */
#include "app/reset_command.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/command_options.h"
#include "app/game_session.h"
#include "app/log_file.h"
#include "data/json_module.h"
#include "data/secure_prefs_module.h"
#include "data/start_over.h"
#include "engine/build_settings.h"
#include "engine/data_folder_lock.h"
#include "engine/paths.h"
#include "engine/sqlite_stored_settings.h"

namespace {

struct ResetOptions {
    std::filesystem::path dataDir;  // empty: the player's folder
    std::filesystem::path contentDir;
};

int Fail(std::string_view message) {
    fmt::print(stderr, "siegeworks reset: {}\n", message);
    return 1;
}

int Reset(const ResetOptions& options) {
    const std::filesystem::path dir =
        options.dataDir.empty() ? Engine::DefaultDataDir() : options.dataDir;
    // Tested before the lock and the store, so a mistyped or unused folder gets its message and
    // exit code 0 without either of them.
    if (!std::filesystem::exists(dir / Engine::SqliteStoredSettings::kFileName)) {
        fmt::print("siegeworks reset: {} holds no saved game; nothing to do\n", dir.string());
        return 0;
    }
    const Engine::ContentLookup content = Engine::FindContentDir(options.contentDir);
    if (content.dir.empty()) return Fail(content.error);
    // Declared before the store on purpose: locals go in reverse order, so the lock is still held
    // while the store is being closed.
    const Engine::DataFolderLock lock(dir);
    if (!lock.MayProceed()) return Fail(lock.Refusal(dir));
    const TerminalLog terminal(false);  // a file that cannot be read or written is said here
    Engine::SqliteStoredSettings store(dir);
    const Varnel::JsonModule json;
    Varnel::SecurePrefsModule secure(
        store, json,
        Varnel::SecurityPrefsDef::FromBuildSettings(
            Engine::BuildSettings::Load(content.dir / Engine::BuildSettings::kContentPath)));
    const Varnel::StartOverResult result = Varnel::StartOver(store, secure);
    if (!result.error.empty()) return Fail(result.error);
    fmt::print("siegeworks reset: the next game in {} starts anew; the old save is {}\n",
               dir.string(), result.aside.string());
    return 0;
}

}  // namespace

void AddResetCommand(CLI::App& app, int& exitCode) {
    // Shared because parsing fills the options and runs the callback after this function has
    // returned. The callback's copy of the pointer keeps them alive; exitCode is only referred to,
    // so it must outlive the parsing.
    auto options = std::make_shared<ResetOptions>();
    CLI::App* reset = app.add_subcommand(
        "reset",
        "Start the game over: the save in the data folder is copied aside (settings.db.reset."
        "<UTC time>) and emptied, so the next game begins at level 1; consent, A/B groups and "
        "the ads record stay");
    AddContentDirOption(*reset, options->contentDir);
    AddDataDirOption(*reset, options->dataDir,
                     "$XDG_DATA_HOME/siegeworks, else ~/.local/share/siegeworks");
    reset->callback([options, &exitCode] { exitCode = Reset(*options); });
}
