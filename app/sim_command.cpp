/*
 * Turns the command line into one headless run and its exit status. The subcommand's callback
 * enters RunSim, which reads the script and finds the content and data folders; RunSession then
 * locks the data folder, sets up the log and hands over to the bot, the script or a plain frame
 * loop. A script run and a plain run both quit the session before they ask about unsaved progress,
 * so a failed save becomes a failed run.
 */
#include "app/sim_command.h"

#include <cstdio>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/ab_group_option.h"
#include "app/autoplay_run.h"
#include "app/command_options.h"
#include "app/game_session.h"
#include "app/log_file.h"
#include "app/scratch_data_dir.h"
#include "app/script_runner.h"
#include "app/sim_script.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/data_folder_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"

namespace {

// The initial values are the defaults of the options, and the command's help prints some of them
// from here.
struct SimOptions {
    int frames = 600;
    uint32_t seed = 1;
    std::filesystem::path contentDir;
    std::string scene = "scenes/game";
    std::filesystem::path dataDir;      // empty: a scratch folder of the run's own
    std::string script;                 // empty: --frames steps with no input
    bool mobile = false;                // the phone's input branches
    bool autoplay = false;              // the bot plays instead
    std::string consent;                // --consent: empty, "ask" or "silent"
    std::vector<std::string> abGroups;  // --ab-group: group names
    bool verbose = false;               // with --autoplay: the whole log on standard error
    std::filesystem::path logFile;      // empty: siegeworks.log in a --data-dir, else none
    AutoplayOptions bot;
    AutoplayReportOptions report;
};

// Equal to SessionDriver::kFrameSeconds, so a plain run and a scripted one advance the clock by
// the same step.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Standard output is flushed first so that log lines still in its buffer come out ahead of the
// error. Returning 1 lets callers write `return Fail(...)`.
int Fail(std::string_view message) {
    std::fflush(stdout);
    fmt::print(stderr, "siegeworks sim: {}\n", message);
    return 1;
}

// The script's steps instead of --frames; a fault of the script is the run's error.
int RunScript(const std::vector<ScriptCommand>& commands, const SimOptions& options,
              const SessionDef& def, Engine::ManualClock& clock,
              const Engine::QuitSignals& signals) {
    ScriptRunner runner(clock, def, options.script);
    if (const auto error = runner.Load()) return Fail(*error);
    // The error is held back until after Quit, so a script that fails halfway still saves as the
    // game does. Of the possible outcomes the script's fault is reported first, then unsaved
    // progress, then the signal: a clean SIGTERM gives 128 + 15 = 143.
    const std::optional<std::string> error = runner.Run(commands, signals);
    const int signal = signals.Received();
    if (signal) {
        Engine::Debug::Log(fmt::format("siegeworks sim: {} after frame {}; quitting",
                                       Engine::QuitSignals::Name(signal), runner.Frame()));
    }
    runner.Quit();
    if (error) return Fail(*error);
    if (const auto unsaved = runner.UnsavedProgress()) return Fail(*unsaved);
    return signal ? ExitStatusOfSignal(signal) : 0;
}

int RunSession(const SimOptions& options, const std::vector<ScriptCommand>& commands,
               const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
               const std::string& version) {
    const Engine::QuitSignals signals;
    // Held until the function returns, so it covers the saving on quit as well. A refusal leaves
    // before the logger or the session is touched.
    const Engine::DataFolderLock lock(dataDir);
    if (!lock.MayProceed()) return Fail(lock.Refusal(dataDir));
    Engine::ManualClock clock;
    Engine::Logger& logger = Engine::Logger::Instance();
    // The logger is shared and outlives this function while the clock is a local, so each return
    // from here on must first set the logger's clock back to null, or it would keep a dangling
    // pointer.
    logger.SetClock(&clock);
    // Tests options.dataDir and not the dataDir parameter, because the parameter is filled in for
    // a scratch run too. With --data-dir d alone the log is d/siegeworks.log, with --log x it is
    // x, and with neither there is no file.
    const std::filesystem::path logPath = !options.logFile.empty()  ? options.logFile
                                          : options.dataDir.empty() ? std::filesystem::path()
                                                                    : dataDir / "siegeworks.log";
    // The bot's standard output is its level lines, so its terminal stays quiet. The other runs
    // write their whole log there, line by line, so a run that is killed keeps it to the end.
    const std::optional<TerminalLog> terminal =
        options.autoplay ? std::make_optional<TerminalLog>(options.verbose) : std::nullopt;
    std::optional<LogFile> logFile;
    if (!logPath.empty()) logFile.emplace(logPath);
    const Engine::Subscription printer =
        options.autoplay ? Engine::Subscription()
                         : logger.Subscribe([](const Engine::LogEntry& entry) {
                               fmt::print("[{}] {}\n", Engine::LogTypeName(entry.type), entry.text);
                               std::fflush(stdout);
                           });

    Engine::ApplicationInfo info;
    info.version = version;
    info.dataPath = dataDir;
    info.isHeadless = true;
    Engine::Application::SetInfo(info);

    SessionDef def;
    def.contentDir = contentDir;
    def.sceneName = options.scene;
    def.seed = options.seed;
    def.dataDir = dataDir;
    def.mobile = options.mobile;
    // Fills def.abGroups, so it has to come before def is passed on. A bad group name ends the run
    // before any session exists.
    if (const auto error = ResolveAbGroups(options.abGroups, contentDir, def.abGroups)) {
        logger.SetClock(nullptr);
        return Fail(*error);
    }
    // The status is kept in a variable so that the output can be flushed and the clock detached
    // before returning. The bot gets the log's path only if the file really opened, and an empty
    // path otherwise.
    if (!options.script.empty() || options.autoplay) {
        const int status =
            options.autoplay
                ? RunAutoplay(options.bot, options.report, def, clock, signals,
                              logFile && logFile->IsOpen() ? logPath : std::filesystem::path())
                : RunScript(commands, options, def, clock, signals);
        std::fflush(stdout);
        logger.SetClock(nullptr);
        return status;
    }
    // The plain run needs no input, so it steps a session directly instead of through a
    // ScriptRunner.
    GameSession session(clock, def);
    if (const auto error = session.Load()) {
        logger.SetClock(nullptr);
        return Fail(*error);
    }
    int frame = 0;
    // Quit requests and signals are looked at between frames, so a frame that has begun is
    // finished. With --frames 0 the scene is loaded and quit without a step; the default of 600 is
    // 10 seconds of game time.
    for (; frame < options.frames && !Engine::Application::QuitRequested() && !signals.Received();
         ++frame) {
        clock.Advance(kFrameSeconds);
        session.RunFrame();
    }
    // Read once into a local, so the log line and the exit status speak of the same signal.
    const int signal = signals.Received();
    if (signal) {
        Engine::Debug::Log(fmt::format("siegeworks sim: {} after frame {}; quitting",
                                       Engine::QuitSignals::Name(signal), frame));
    }
    // Runs however the loop ended, and before UnsavedProgress, which reports on the saving done
    // here.
    session.Quit();
    std::fflush(stdout);
    logger.SetClock(nullptr);
    if (const auto unsaved = session.UnsavedProgress()) return Fail(*unsaved);
    return signal ? ExitStatusOfSignal(signal) : 0;
}

int RunSim(const SimOptions& options, const std::string& version) {
    ApplyConsentOption(options.consent);
    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        // Parsed before any folder is looked up or made, so a mistake in the script is reported at
        // once and leaves nothing behind.
        ParsedScript script = ReadScript(options.script);
        if (!script.error.empty()) return Fail(script.error);
        commands = std::move(script.commands);
    }
    const Engine::ContentLookup content = Engine::FindContentDir(options.contentDir);
    if (content.dir.empty()) return Fail(content.error);
    // Returns here for a named folder, so no scratch folder is created beside it.
    if (!options.dataDir.empty())
        return RunSession(options, commands, content.dir, options.dataDir, version);
    std::string error;
    // Must stay in scope until RunSession has returned, because the run works inside this folder
    // and it is removed at the end.
    const std::optional<ScratchDataDir> scratch = ScratchDataDir::Make(error);
    if (!scratch) return Fail(error);
    return RunSession(options, commands, content.dir, scratch->Path(), version);
}

}  // namespace

void AddSimCommand(CLI::App& app, const std::string& version, int& exitCode) {
    // The options are bound by reference and filled when the command line is parsed, after this
    // function has returned. The callback's copy of the shared pointer keeps them alive until
    // then.
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim = app.add_subcommand(
        "sim",
        "Run the game headless at fixed 60 fps steps on a manual clock, as fast as the "
        "CPU allows, and write the log to standard output (with --autoplay to the --log file "
        "only). The player's data folder is left "
        "alone: the run keeps its data in a fresh temporary folder, removed at the end, unless "
        "--data-dir names one. SIGINT, SIGTERM or SIGHUP quit it as the game quits (saving); the "
        "exit status is then 128 + the signal's number.");
    CLI::Option* frames =
        sim->add_option("--frames", options->frames, "Frames to run; each is 1/60 s of game time")
            ->check(CLI::Range(0, 1'000'000'000))
            ->capture_default_str();
    // The exclusion looks at whether --frames was given, so its default of 600 does not clash with
    // a script.
    sim->add_option(
           "--script", options->script,
           "Drive the run by this script instead of --frames: one command a line, '#' "
           "comments. wait N | wait Ns; event NAME [sender=OBJ] [p0=TYPE:VALUE ...] "
           "(int, float, bool, str, UnitType, obj); tap OBJ | tap X Y; key NAME; "
           "game NAME=VALUE; clock +SECONDS; timescale X; pause; resume; restart; state "
           "(one JSON line); screenshot FILE (play --script only); drag X0 Y0 X1 Y1 "
           "[FRAMES] (screen pixels from the lower left); wheel N (notches); pinch D0 D1 "
           "[FRAMES] (two fingers about the centre, --mobile only); ad skip | ad fail | ad reward "
           "(close the ad on screen early, fail it or the next show, ask for a rewarded "
           "ad)")
        ->excludes(frames);
    sim->add_flag("--mobile", options->mobile,
                  "Take the phone's input branches: taps and drags are touches, pinch zooms");
    // --script is excluded by name, so it must already have been added above.
    CLI::Option* autoplay =
        sim->add_flag("--autoplay", options->autoplay,
                      "A bot plays instead, through taps and events only: it collects coins, "
                      "strikes last hits, builds and upgrades, and prints one JSON line per won "
                      "level on standard output (level, stage, game seconds, gold earned and "
                      "spent, upgrades) and the same in plain words on standard error")
            ->excludes(frames)
            ->excludes("--script");
    sim->add_option("--levels", options->bot.levels, "With --autoplay: the levels to win")
        ->check(CLI::Range(1, 100000))
        ->needs(autoplay)
        ->capture_default_str();
    sim->add_option("--max-level-seconds", options->bot.maxLevelSeconds,
                    "With --autoplay: game seconds a level may take before the run fails")
        ->check(CLI::Range(1.0, 1.0e7))
        ->needs(autoplay)
        ->capture_default_str();
    // The pointer is kept because --force and --plot need it. As --report itself needs --autoplay,
    // those two are refused without the bot as well.
    CLI::Option* report =
        sim->add_option("--report", options->report.folder,
                        "With --autoplay: write the progression report into this new folder as "
                        "the run goes (levels.csv: a row per won level; timeline.csv: a row per "
                        "game minute)")
            ->needs(autoplay);
    sim->add_flag("--force", options->report.force,
                  "With --report: write over a report folder that exists")
        ->needs(report);
    sim->add_flag("--plot", options->report.plot,
                  "With --report: draw the report's charts (PNG, gnuplot) into its folder")
        ->needs(report);
    AddVerboseOption(*sim, options->verbose)->needs(autoplay);
    sim->add_option("--log", options->logFile,
                    "Append the run's log to this file (default: siegeworks.log in the "
                    "--data-dir folder; none in a temporary one)")
        ->type_name("FILE");
    sim->add_option("--ab-group", options->abGroups,
                    "Put the player in this A/B group (a group name of the content's tests, e.g. "
                    "AB_20210629_v4) before the first start, as if the draw had given it; "
                    "repeat it for groups of several tests");
    AddSeedOption(*sim, options->seed);
    AddConsentOption(*sim, options->consent);
    AddContentDirOption(*sim, options->contentDir, true);
    AddSceneOption(*sim, options->scene);
    AddDataDirOption(*sim, options->dataDir,
                     "a fresh temporary folder, removed at the end; the player's is untouched");
    // The whole run happens inside this callback. exitCode is captured by reference, so the
    // caller's variable must live until parsing is done.
    sim->callback([options, version, &exitCode] { exitCode = RunSim(*options, version); });
}
