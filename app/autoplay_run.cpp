/*
 * Carries out one autoplay run from the report folder to the exit status. Two hooks link the bot
 * to the output: each won level goes to stdout as a JSON line, to stderr in words and, if asked
 * for, into the report. After the run the game is quit first, and only then are the possible
 * failures turned into a status.
 */
#include "app/autoplay_run.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/game_session.h"
#include "app/gnuplot_runner.h"
#include "app/progression_charts.h"
#include "app/progression_report.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/quit_signals.h"

namespace {

// Stdout is flushed first, so level lines already printed come out before the error. It returns 1,
// so callers can return its result directly.
int Fail(std::string_view message) {
    std::fflush(stdout);
    fmt::print(stderr, "siegeworks sim: {}\n", message);
    return 1;
}

// 0 also when gnuplot is missing: the report is there without its charts.
int DrawCharts(const std::filesystem::path& folder) {
    // The script has to be on disk before gnuplot is started, since it is passed by its name in
    // the folder.
    const ProgressionChartScript script = MakeProgressionChartScript();
    if (const auto error =
            Engine::WriteFileAtomically(folder / kProgressionChartScript, script.text))
        return Fail(*error);
    const GnuplotRun run = RunGnuplot(folder, kProgressionChartScript);
    if (run.outcome == GnuplotOutcome::Missing) {
        fmt::print(stderr,
                   "siegeworks sim: gnuplot is not on PATH, so no charts were drawn; the report "
                   "is in {} (install gnuplot-nox, e.g. with scripts/bootstrap.sh)\n",
                   folder.string());
        return 0;
    }
    if (run.outcome == GnuplotOutcome::Failed)
        return Fail(fmt::format("{}; the report is in {}", run.error, folder.string()));
    for (const std::string& chart : script.charts)
        fmt::print(stderr, "siegeworks sim: chart {}\n", (folder / chart).string());
    return 0;
}

void PrintClosingLine(int levels, double seconds, const std::filesystem::path& logFile) {
    const std::string log = logFile.empty() ? std::string("--log FILE keeps the log")
                                            : "the log is in " + logFile.string();
    fmt::print(stderr, "siegeworks sim: {} {} won in {:.1f} s of game time; {}\n", levels,
               levels == 1 ? "level" : "levels", seconds, log);
}

}  // namespace

int RunAutoplay(const AutoplayOptions& options, const AutoplayReportOptions& reportOptions,
                const SessionDef& def, Engine::ManualClock& clock,
                const Engine::QuitSignals& signals, const std::filesystem::path& logFile) {
    // Opened before the game loads, so an unusable folder ends the run before any play. Null means
    // no report was asked for.
    std::unique_ptr<ProgressionReport> report;
    if (!reportOptions.folder.empty()) {
        std::string error;
        report = ProgressionReport::Open(reportOptions.folder, reportOptions.force, error);
        if (!report) return Fail(error);
    }
    AutoplayBot bot(clock, def, options);
    if (const auto error = bot.Load()) return Fail(*error);
    AutoplayHooks hooks;
    int won = 0;
    double seconds = 0.0;
    hooks.onLevel = [&](const AutoplayLevel& level) {
        fmt::print("{}\n", AutoplayLevelLine(level));
        // Flushed line by line, so a program reading through a pipe gets each level as it is won.
        std::fflush(stdout);
        fmt::print(stderr, "{}\n", AutoplayLevelWords(level));
        ++won;
        seconds += level.seconds;
        // False stops the run; the reason is read from the report's Error after the bot has quit.
        return !report || report->AddLevel(level);
    };
    if (report) hooks.onMinute = [&report](int64_t minute) { return report->AddMinute(minute); };
    const std::optional<std::string> error = bot.Run(signals, std::move(hooks));
    const int signal = signals.Received();
    if (signal) {
        Engine::Debug::Log(fmt::format("siegeworks sim: {} after frame {}; quitting",
                                       Engine::QuitSignals::Name(signal), bot.Driver().Frame()));
    }
    // Comes before the checks below, so progress is saved even when the run ended in an error or
    // by a signal. The first failure found decides the status: the run's, the report's, then
    // unsaved progress, and after these the signal.
    bot.Quit();
    if (error) return Fail(*error);
    if (report && !report->Error().empty()) return Fail(report->Error());
    if (const auto unsaved = bot.Driver().UnsavedProgress()) return Fail(*unsaved);
    if (signal) return ExitStatusOfSignal(signal);
    PrintClosingLine(won, seconds, logFile);
    return report && reportOptions.plot ? DrawCharts(report->Folder()) : 0;
}
