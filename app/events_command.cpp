/*
 * Reads the analytics event log of a data folder and prints it as aligned text or CSV.
 * AddEventsCommand binds the options to one shared EventsOptions; after the parse, the command's
 * callback passes it to RunEvents, which queries the log and prints what FormatEventRows returns.
 * Errors go to stderr, so redirected output holds rows only.
 */
#include "app/events_command.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/command_options.h"
#include "config/csv_writer.h"
#include "engine/paths.h"

namespace {

struct EventsOptions {
    std::filesystem::path dataDir;
    Varnel::EventLogQuery query;
    bool csv = false;
};

// The branches are chosen at compile time for each type the variant can hold. Strings come out
// without quotes, so a value containing spaces is not set apart from the next parameter.
std::string ValueText(const Varnel::AnalyticValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<Held, bool>) {
                return held ? "true" : "false";
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

// "name=value:type" joined by spaces, in name order.
std::string ParamsText(const Varnel::AnalyticParams& params) {
    // A parameter "level" holding 3 gives "level=3:" followed by its type name; no parameters give
    // empty text.
    std::string text;
    for (const auto& [name, value] : params) {
        if (!text.empty()) text += ' ';
        text += fmt::format("{}={}:{}", name, ValueText(value), Varnel::EventLog::TypeName(value));
    }
    return text;
}

int RunEvents(const EventsOptions& options) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? Engine::DefaultDataDir() : options.dataDir;
    std::string error;
    const auto rows = Varnel::EventLog::Read(dataDir, options.query, error);
    // Only a failed read ends here. A log with no matching rows is a success and prints the header
    // alone.
    if (!rows) {
        fmt::print(stderr, "siegeworks events: {}\n", error);
        return 1;
    }
    // The text is passed as an argument, not as the format, so braces inside event data are
    // printed as they are.
    fmt::print("{}", FormatEventRows(*rows, options.csv));
    return 0;
}

}  // namespace

// CSV keeps the value in full and the parameters as JSON in a single cell. The aligned text is for
// reading and rounds the value to six significant digits: 1234567 shows as 1.23457e+06.
std::string FormatEventRows(const std::vector<Varnel::EventLogRow>& rows, bool asCsv) {
    if (asCsv) {
        VarnelModules::CsvTable table{
            {"id", "backend", "name", "value", "params", "game_time", "wall_time"}};
        for (const auto& row : rows) {
            table.push_back({std::to_string(row.id), row.backend, row.name,
                             fmt::format("{}", row.value),
                             Varnel::EventLog::ParamsToJson(row.params),
                             fmt::format("{:.3f}", row.gameTime), row.wallTime});
        }
        return VarnelModules::WriteCsv(table);
    }
    // The widths here must equal those of the row format below or the columns drift. They are
    // minimums, so a longer name pushes the rest of its line to the right instead of being cut.
    std::string text = fmt::format("{:>7} {:<20} {:<10} {:<28} {:>12} {}\n", "id", "wall time",
                                   "backend", "name", "value", "parameters");
    for (const auto& row : rows) {
        text += fmt::format("{:>7} {:<20} {:<10} {:<28} {:>12.6g} {}\n", row.id, row.wallTime,
                            row.backend, row.name, row.value, ParamsText(row.params));
    }
    return text;
}

void AddEventsCommand(CLI::App& app, int& exitCode) {
    // CLI11 writes to these options during the parse, after this function has returned; the
    // callback's copy of the shared pointer keeps them alive. The exit code is held by reference
    // and must outlive the parse too.
    auto options = std::make_shared<EventsOptions>();
    CLI::App* command = app.add_subcommand(
        "events", "Print the analytics event log of a data folder (what each SDK would send)");
    AddDataDirOption(*command, options->dataDir, "the player's data folder");
    command->add_option("--tail", options->query.tail, "Only the newest N rows (0: all)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    command->add_option("--name", options->query.name, "Only events of this name");
    command->add_option("--backend", options->query.backend,
                        "Only rows of this backend: firebase, firebase_user_property, facebook, "
                        "adjust");
    command->add_flag("--csv", options->csv, "CSV with a header row instead of aligned text");
    command->callback([options, &exitCode] { exitCode = RunEvents(*options); });
}
