#include "app/sim_command.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/game_session.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/data_folder_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"

namespace {

struct SimOptions {
    int frames = 600;
    uint32_t seed = 1;
    std::string contentDir;
    std::string scene = "scenes/game";
    std::string dataDir;
};

constexpr double kFrameSeconds = 1.0 / 60.0;

int RunSim(const SimOptions& options, const std::string& version) {
    const Engine::QuitSignals signals;
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? Engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
    const Engine::DataFolderLock lock(dataDir);
    if (lock.State() == Engine::FolderLockState::InUse) {
        fmt::print(stderr, "siegeworks sim: {}\n", DataFolderInUse(dataDir));
        return 1;
    }
    Engine::ManualClock clock;
    Engine::Logger& logger = Engine::Logger::Instance();
    logger.SetClock(&clock);
    // Line by line, so a run that is killed keeps its log up to the end.
    const Engine::Subscription printer = logger.Subscribe([](const Engine::LogEntry& entry) {
        fmt::print("[{}] {}\n", Engine::LogTypeName(entry.type), entry.text);
        std::fflush(stdout);
    });

    Engine::ApplicationInfo info;
    info.version = version;
    info.dataPath = dataDir;
    Engine::Application::SetInfo(info);

    SessionDef def;
    def.contentDir = options.contentDir.empty() ? Engine::DefaultContentDir()
                                                : std::filesystem::path(options.contentDir);
    def.sceneName = options.scene;
    def.seed = options.seed;
    def.dataDir = dataDir;
    GameSession session(clock, def);
    if (const auto error = session.Load()) {
        std::fflush(stdout);
        fmt::print(stderr, "siegeworks sim: {}\n", *error);
        logger.SetClock(nullptr);
        return 1;
    }
    int frame = 0;
    for (; frame < options.frames && !Engine::Application::QuitRequested() && !signals.Received();
         ++frame) {
        clock.Advance(kFrameSeconds);
        session.RunFrame();
    }
    const int signal = signals.Received();
    if (signal) {
        Engine::Debug::Log(fmt::format("siegeworks sim: {} after frame {}; quitting",
                                       Engine::QuitSignals::Name(signal), frame));
    }
    session.Quit();
    std::fflush(stdout);
    logger.SetClock(nullptr);
    return signal ? ExitStatusOfSignal(signal) : 0;
}

}  // namespace

void AddSimCommand(CLI::App& app, const std::string& version, int& exitCode) {
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim = app.add_subcommand(
        "sim",
        "Run the game headless at fixed 60 fps steps on a manual clock, as fast as the "
        "CPU allows, and write the log to standard output. SIGINT, SIGTERM or SIGHUP quit it as "
        "the game quits (saving); the exit status is then 128 + the signal's number.");
    sim->add_option("--frames", options->frames, "Frames to run; each is 1/60 s of game time")
        ->check(CLI::Range(0, 1'000'000'000))
        ->capture_default_str();
    sim->add_option("--seed", options->seed, "Seed of the game's random generator")
        ->capture_default_str();
    sim->add_option("--content", options->contentDir,
                    "Content folder (default: $SIEGEWORKS_CONTENT_DIR, else the source tree's)")
        ->check(CLI::ExistingDirectory);
    sim->add_option("--scene", options->scene, "Scene template to load, by name")
        ->capture_default_str();
    sim->add_option("--data-dir", options->dataDir,
                    "The player's data folder (default: $XDG_DATA_HOME/siegeworks)");
    sim->callback([options, version, &exitCode] { exitCode = RunSim(*options, version); });
}
