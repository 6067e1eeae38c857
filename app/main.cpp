// siegeworks: the game's one executable. `play` opens the window, `sim` runs the same game
// headless, `import` brings a spreadsheet page into the content, `balance` writes the
// designers' balance table, `content --check` checks the content is whole, `stages` builds the
// stage templates from their layouts, `events` prints the analytics event log; see --help.

#include <CLI/CLI.hpp>

#include "app/balance_command.h"
#include "app/content_command.h"
#include "app/events_command.h"
#include "app/import_command.h"
#include "app/sim_command.h"
#include "app/stages_command.h"
#ifdef SIEGEWORKS_HAS_FRONTEND
#include "app/play_command.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Siegeworks: an idle siege game. Build barracks, break the enemy's castle.",
                 "siegeworks"};
    app.set_version_flag("--version", std::string("siegeworks ") + SIEGEWORKS_VERSION);
    app.require_subcommand(1, 1);
    int exitCode = 0;
    AddSimCommand(app, SIEGEWORKS_VERSION, exitCode);
    AddImportCommand(app, exitCode);
    AddBalanceCommand(app, exitCode);
    AddContentCommand(app, exitCode);
    AddStagesCommand(app, exitCode);
    AddEventsCommand(app, exitCode);
#ifdef SIEGEWORKS_HAS_FRONTEND
    AddPlayCommand(app, SIEGEWORKS_VERSION, exitCode);
#endif
    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
