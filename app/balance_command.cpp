/*
 * Registers the balance command and runs it in one of two modes. Parsing fills a shared
 * BalanceOptions, and the callback passes it to RunBalance, which finds the content folder and
 * chooses RunCheck or RunTable. RunTable validates options, loads the content, sets the active
 * versions, builds the rows and writes the CSV to standard output or a file; DrawCharts can follow
 * only after the file is written. Each step returns an exit status, and results go to standard
 * output while failures go to standard error.
 */
#include "app/balance_command.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "app/balance_charts.h"
#include "app/balance_check.h"
#include "app/balance_table.h"
#include "app/command_options.h"
#include "app/gnuplot_runner.h"
#include "config/content_loader.h"
#include "config/csv_writer.h"
#include "data/game.h"
#include "engine/atomic_file.h"
#include "engine/number_parse.h"
#include "engine/paths.h"

namespace {

namespace fs = std::filesystem;

// The upper limit for --levels, which bounds the number of rows a table can have.
constexpr int kHighestLevel = 10000;
constexpr int kBadOption = 2;

// The defaults here are the ones the help text shows for --levels and --team, as
// capture_default_str reads them from these fields.
struct BalanceOptions {
    std::string levels = "1-50";
    std::string balanceVersion;  // empty: the version of a new player
    std::string team = "both";
    fs::path out;  // empty: standard output
    // Tells --out "" from no --out at all, as `out` is empty in both cases.
    bool isOutGiven = false;
    bool plot = false;
    bool check = false;
    fs::path contentDir;
};

// Returns the status it is given, so that a caller can report and leave in one statement. Flushing
// standard output first keeps earlier results ahead of the message when both streams go to one
// place.
int Fail(std::string_view message, int status = 1) {
    std::fflush(stdout);
    fmt::print(stderr, "siegeworks balance: {}\n", message);
    return status;
}

struct LevelRange {
    int first = 1;
    int last = 1;
};

// "A-B" or a single level; what is wrong with the text otherwise.
std::optional<LevelRange> ParseLevels(const std::string& text, std::string& error) {
    // For "1-50" the dash is at 1, giving "1" and "50". For "7" there is no dash, so substr takes
    // the whole text and the last level equals the first.
    const size_t dash = text.find('-');
    const std::optional<int> first = Engine::ParseInt(text.substr(0, dash));
    const std::optional<int> last =
        dash == std::string::npos ? first : Engine::ParseInt(text.substr(dash + 1));
    // The order of the tests matters: once the range is known not to be reversed, checking the
    // first level against 1 and the last against kHighestLevel covers both ends. "50-1" is told to
    // use 1-50, and "0-5" that levels start at 1.
    if (!first || !last) {
        error = fmt::format("--levels \"{}\": give a range of levels as A-B, such as 1-50", text);
    } else if (*first > *last) {
        error = fmt::format(
            "--levels \"{}\": the range is reversed; give the lower level first, "
            "as {}-{}",
            text, *last, *first);
    } else if (*first < 1) {
        error = fmt::format("--levels \"{}\": levels start at 1", text);
    } else if (*last > kHighestLevel) {
        error = fmt::format("--levels \"{}\": levels go up to {}", text, kHighestLevel);
    } else {
        return LevelRange{*first, *last};
    }
    return std::nullopt;
}

// The chosen version, or the one the game record gives a new player; nullopt with `error` when
// the content has no table of that version.
std::optional<int> ChooseVersion(const std::string& text, int versionCount, std::string& error) {
    // Text that is not a number and a version out of range share one message. The default is
    // checked too, so content without that version fails here instead of giving an empty table.
    const std::optional<int> version =
        text.empty() ? Varnel::Game{}.balanceVersion : Engine::ParseInt(text);
    if (version && *version >= 1 && *version <= versionCount) return version;
    error = fmt::format("--balance-version {}: the content has balance versions 1 to {}",
                        text.empty() ? "(default)" : text, versionCount);
    return std::nullopt;
}

std::string ViolationCount(size_t count) {
    if (count == 0) return "no violations";
    return count == 1 ? "1 violation" : fmt::format("{} violations", count);
}

// Violations are results of the check, so they go to standard output with the summary, and the
// exit status alone tells a script whether there were some.
int RunCheck(const fs::path& contentDir) {
    const Varnel::BalanceCheckResult result = Varnel::CheckBalanceContent(contentDir);
    for (const std::string& violation : result.violations) fmt::print("{}\n", violation);
    fmt::print("balance check: {} balance versions, levels 1-{}: {}\n", result.versionCount,
               Varnel::kBalanceCheckLastLevel, ViolationCount(result.violations.size()));
    std::fflush(stdout);
    return result.Ok() ? 0 : 1;
}

// Writes the script beside the table and runs gnuplot on it; 0 also when gnuplot is missing.
int DrawCharts(const fs::path& folder, const std::vector<Varnel::BalanceRow>& rows, int version,
               const fs::path& table) {
    // The table file is already written at this point, so a failure here leaves it in place, and
    // the messages say where it is.
    const Varnel::BalanceChartScript script = Varnel::MakeBalanceChartScript(rows, version);
    if (const auto error =
            Engine::WriteFileAtomically(folder / Varnel::kBalanceChartScript, script.text))
        return Fail(*error);
    const GnuplotRun run = RunGnuplot(folder, Varnel::kBalanceChartScript);
    // Missing gnuplot counts as success because the table, the main result, exists; the note goes
    // to standard error so that standard output lists only files written.
    if (run.outcome == GnuplotOutcome::Missing) {
        fmt::print(stderr,
                   "siegeworks balance: gnuplot is not on PATH, so no charts were drawn; the "
                   "table is in {} (install gnuplot-nox, e.g. with scripts/bootstrap.sh)\n",
                   table.string());
        return 0;
    }
    if (run.outcome == GnuplotOutcome::Failed)
        return Fail(fmt::format("{}; the table is in {}, the chart script in {}", run.error,
                                table.string(), (folder / Varnel::kBalanceChartScript).string()));
    // Chart names are printed only after gnuplot succeeded, as the script merely promises them.
    for (const std::string& chart : script.charts) fmt::print("{}\n", (folder / chart).string());
    return 0;
}

// Options that can be judged without the content are checked first, so a bad one ends with status
// 2 before a load is tried. The balance version has to wait, since its range comes from the loaded
// content.
int RunTable(const BalanceOptions& options, const fs::path& contentDir) {
    std::string error;
    const auto levels = ParseLevels(options.levels, error);
    if (!levels) return Fail(error, kBadOption);
    if (options.team != "ally" && options.team != "enemy" && options.team != "both")
        return Fail(fmt::format("--team \"{}\": give ally, enemy or both", options.team),
                    kBadOption);
    if (options.isOutGiven && options.out.empty())
        return Fail("--out: the file name is empty; give a file, or leave the option out",
                    kBadOption);
    // An empty path means standard output, which has no folder to put the charts in.
    if (options.plot && options.out.empty())
        return Fail("--plot needs --out FILE: the charts go beside the table", kBadOption);

    Varnel::ContentLoadResult loaded = Varnel::LoadContent(contentDir);
    if (!loaded.Ok()) {
        // Each load error gets its own line; the status returned here is dropped, and the summary
        // below gives the command's.
        for (const std::string& line : loaded.errors) Fail(line);
        return Fail(fmt::format("the content in {} has {} faults, so no table was written",
                                contentDir.string(), loaded.errors.size()));
    }
    Varnel::GameConfig& config = loaded.gameConfig;
    const auto version = ChooseVersion(options.balanceVersion,
                                       static_cast<int>(config.listBalanceConfig.size()), error);
    if (!version) return Fail(error, kBadOption);
    const Varnel::Game game;
    // Both calls must come before BuildBalanceTable, which reads the active balance and coin drop
    // tables from config.
    config.SetBalanceConfig(*version);
    config.SetDropCoinConfig(game.enemyCoinDropVersion, game.allyCoinDropVersion);

    Varnel::BalanceTableDef def;
    def.firstLevel = levels->first;
    def.lastLevel = levels->last;
    // Each side is excluded only by naming the other, so "both" leaves the two flags true.
    def.withAllies = options.team != "enemy";
    def.withEnemies = options.team != "ally";
    def.isDataUpgradeAllyV2 = game.isDataUpgradeAllyV2;
    const std::vector<Varnel::BalanceRow> rows = Varnel::BuildBalanceTable(config, def);
    const std::string csv = VarnelModules::WriteCsv(Varnel::BalanceTableCells(rows));
    if (options.out.empty()) {
        // The CSV is passed as an argument, not as the format string, so that braces in it would
        // not be read as placeholders.
        fmt::print("{}", csv);
        std::fflush(stdout);
        return 0;
    }
    // A bare name such as "table.csv" has no parent path, and create_directories needs a real one,
    // so "." stands in; "out/table.csv" gives "out".
    const fs::path folder = options.out.has_parent_path() ? options.out.parent_path() : ".";
    std::error_code made;
    fs::create_directories(folder, made);
    // A folder that already exists is no error; only a real failure sets the code.
    if (made)
        return Fail(fmt::format("cannot make the folder {}: {}", folder.string(), made.message()));
    // The returned value holds the error text, so a true value means the write failed.
    if (const auto failed = Engine::WriteFileAtomically(options.out, csv)) return Fail(*failed);
    fmt::print("{}\n", options.out.string());
    return options.plot ? DrawCharts(folder, rows, *version, options.out) : 0;
}

int RunBalance(const BalanceOptions& options) {
    const Engine::ContentLookup content = Engine::FindContentDir(options.contentDir);
    // An empty folder is how the lookup reports failure, with the reason in `error`.
    if (content.dir.empty()) return Fail(content.error);
    return options.check ? RunCheck(content.dir) : RunTable(options, content.dir);
}

}  // namespace

// Only registers: the work happens later, when the app parses its arguments. exitCode is captured
// by reference and must therefore still exist at that time.
void AddBalanceCommand(CLI::App& app, int& exitCode) {
    // CLI11 keeps references to these fields after this function returns. The callback's copy of
    // the shared pointer keeps them alive as long as the command.
    auto options = std::make_shared<BalanceOptions>();
    CLI::App* command = app.add_subcommand(
        "balance",
        "Write the balance table: one CSV row per team, unit kind or structure and level, with "
        "hit points, attack, ranges and speeds, the unit upgrade price, the barrack's build and "
        "upgrade price and time, squad size, training time and coin drops, each as the game "
        "computes it. --plot adds charts (gnuplot) beside the --out file. --check instead checks "
        "every balance version at levels 1-300 and names each fault; it exits 1 on any.");
    CLI::Option* levels = command
                              ->add_option("--levels", options->levels,
                                           "The levels of the table, as A-B (or one level), from 1")
                              ->capture_default_str()
                              ->type_name("A-B");
    CLI::Option* version =
        command
            ->add_option("--balance-version", options->balanceVersion,
                         "The balance version (default: the one a new player gets)")
            ->type_name("V");
    CLI::Option* team = command->add_option("--team", options->team, "ally, enemy or both")
                            ->capture_default_str()
                            ->type_name("TEAM");
    CLI::Option* out =
        command->add_option("--out", options->out, "Write the table to FILE (default: stdout)")
            ->type_name("FILE");
    CLI::Option* plot = command->add_flag(
        "--plot", options->plot,
        "Also draw balance_attack.png, balance_hit_points.png and balance_costs.png beside "
        "--out, from the script balance_charts.gp written there");
    CLI::Option* check = command->add_flag(
        "--check", options->check, "Check the balance content instead of writing the table");
    // Makes --check together with one of these a parse error, so RunCheck need not consider
    // options it would ignore.
    for (CLI::Option* other : {levels, version, team, out, plot}) check->excludes(other);
    AddContentDirOption(*command, options->contentDir, true);
    command->callback([options, out, &exitCode] {
        // The count is known only after parsing, so it is read inside the callback.
        options->isOutGiven = out->count() > 0;
        exitCode = RunBalance(*options);
    });
}
