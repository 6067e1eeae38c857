// The executable as QA and players start it: quitting on signals and one process per data folder.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/data_folder_lock.h"
#include "engine/quit_signals.h"
#include "tests/support/loaded_game.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// siegeworks started with its output on pipes.
class Process {
public:
    explicit Process(std::vector<std::string> args) {
        args.insert(args.begin(), SIEGEWORKS_EXECUTABLE);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2], err[2];
        if (pipe(out) != 0) return;
        if (pipe(err) != 0) {
            close(out[0]);
            close(out[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        for (const int fd : {out[0], out[1], err[0], err[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        outFd_ = out[0];
        errFd_ = err[0];
    }
    ~Process() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (outFd_ >= 0) close(outFd_);
        if (errFd_ >= 0) close(errFd_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { kill(pid_, signal); }

    // Standard output up to the first chunk that holds text, or to its end.
    const std::string& OutputUntil(std::string_view text) {
        while (output_.find(text) == std::string::npos && ReadSome(outFd_, output_)) {
        }
        return output_;
    }
    // Waits for the end, reading what is left of both outputs; the exit code, or minus the
    // signal that ended it.
    int Wait() {
        while (ReadSome(outFd_, output_)) {
        }
        while (ReadSome(errFd_, errors_)) {
        }
        int status = 0;
        if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1000;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }

private:
    // False at the end of the stream. A minute without output means the run hangs.
    static bool ReadSome(int fd, std::string& into) {
        pollfd ready{fd, POLLIN, 0};
        if (fd < 0 || poll(&ready, 1, 60'000) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;
        into.append(buffer, static_cast<size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string output_;
    std::string errors_;
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return files;
}

// The record saved in the folder, as the next run loads it (its session count includes that
// run's own start).
Varnel::PlayerSecret SavedRecord(const fs::path& folder) {
    const Testing::LoadedGame game(folder);
    return *Varnel::Pool::Get<Varnel::PlayerSecret>();
}

int SavedSessions(const fs::path& folder) {
    return SavedRecord(folder).session - 1;
}

// Runs a sim, signals it after the wait, and returns the frame it says it quit after (-1 when it
// says nothing), checking its exit status.
int QuitFrameAfter(int signal, std::chrono::milliseconds wait, const fs::path& data) {
    const std::string name = Engine::QuitSignals::Name(signal);
    Process sim({"sim", "--frames", "1000000000", "--data-dir", data.string()});
    EXPECT_TRUE(sim.Started());
    EXPECT_NE(sim.OutputUntil("EventController Start\n").find("EventController Start"),
              std::string::npos)
        << name << ": " << sim.Output();
    std::this_thread::sleep_for(wait);
    sim.Signal(signal);
    EXPECT_EQ(sim.Wait(), 128 + signal) << name << ": " << sim.Errors();
    const std::string quitLine = "[Log] siegeworks sim: " + name + " after frame ";
    const size_t at = sim.Output().find(quitLine);
    EXPECT_NE(at, std::string::npos) << sim.Output();
    return at == std::string::npos ? -1 : std::stoi(sim.Output().substr(at + quitLine.size()));
}

TEST(SimProcess, EachQuitSignalQuitsThroughTheFrameLoopAndTheSessionIsSaved) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string name = Engine::QuitSignals::Name(signal);
        // The signal must come after the 5 s of game time the quit save's guard waits for; a
        // frame takes microseconds, but a loaded sanitizer build may take longer, so a run that
        // came too early is run again with a longer wait.
        int quitFrame = -1;
        for (const int waitMs : {300, 1500, 6000}) {
            Testing::TempDir data;
            quitFrame = QuitFrameAfter(signal, std::chrono::milliseconds(waitMs), data.Root());
            if (quitFrame > 300) {
                EXPECT_EQ(SavedSessions(data.Root()), 1) << name;
                break;
            }
        }
        EXPECT_GT(quitFrame, 300) << name << " came before the quit save was due";
    }
}

TEST(SimProcess, AForcedCrashFromTheDeveloperPanelKeepsTheAutosavedProgress) {
    Testing::ScopedEnvironment offset{"SIEGEWORKS_CHEAT_PASSWORD_OFFSET", "1234"};
    const Testing::ScopedEnvironment signals{"ASAN_OPTIONS",
                                             Testing::SanitizerOptionsKeepingSignals()};
    const struct {
        const char* option;
        int signal;
    } kinds[] = {{"Abort", SIGABRT}, {"Segfault", SIGSEGV}, {"FailedCheck", SIGABRT}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.option);
        Testing::TempDir data;
        std::string script = "wait 6s\n";  // the level is under way
        for (int i = 0; i < 12; ++i) script += "tap 30 30\n";
        // The code of the run's first day under the test offset; then past the 30 s autosave.
        script += "cheat type 761842\nwait 1\ncheat press \"Add Gold\" 40000\nwait 40s\n";
        script += std::string("cheat choose \"Force Crash!!!!!\" ") + kind.option + "\n";
        data.Write("crash.siege", script);
        const fs::path folder = data.Root() / "save";
        Process sim({"sim", "--seed", "1", "--data-dir", folder.string(), "--script",
                     (data.Root() / "crash.siege").string()});
        ASSERT_TRUE(sim.Started());
        EXPECT_EQ(sim.Wait(), -kind.signal) << sim.Errors();
        EXPECT_GE(SavedRecord(folder).gold, 40000);
    }
}

TEST(SimProcess, ASecondProcessOnALockedDataFolderLeavesItUntouched) {
    Testing::TempDir data;
    const std::string folder = data.Root().string();
    {
        Process first({"sim", "--frames", "400", "--data-dir", folder});
        ASSERT_EQ(first.Wait(), 0) << first.Errors();
    }
    const auto before = Snapshot(data.Root());
    ASSERT_TRUE(before.count("settings.db"));

    std::vector<std::string> commands = {"sim"};
    // A build without the window has no play command: its help is then the program's own.
    Process playHelp({"play", "--help"});
    playHelp.Wait();
    if (playHelp.Output().find("siegeworks play") != std::string::npos) commands.push_back("play");
    {
        const Engine::DataFolderLock held(data.Root());
        ASSERT_EQ(held.State(), Engine::FolderLockState::Held);
        for (const std::string& command : commands) {
            Process second({command, "--data-dir", folder});
            EXPECT_EQ(second.Wait(), 1) << command;
            EXPECT_EQ(second.Errors(), "siegeworks " + command + ": " + folder +
                                           " is in use by another siegeworks process\n");
            EXPECT_EQ(second.Output(), "") << command;
            EXPECT_EQ(Snapshot(data.Root()), before) << command;
        }
    }
    Process after({"sim", "--frames", "400", "--data-dir", folder});
    EXPECT_EQ(after.Wait(), 0) << after.Errors();
    EXPECT_EQ(SavedSessions(data.Root()), 2);
}

// A lock file or a store that cannot even be opened ends the run with one line, never an abort,
// and a second run cannot slip in beside the first.
TEST(SimProcess, ASymlinkLoopInTheDataFolderStopsTheRunWithOneLine) {
    const struct {
        const char* file;
        const char* line;  // after "siegeworks sim: "; the file's path follows
        const char* end;
    } cases[] = {
        {"siegeworks.lock", "cannot lock ",
         ": Too many levels of symbolic links; another siegeworks process could be using the "
         "folder\n"},
        {"settings.db", "cannot open ", ": Too many levels of symbolic links\n"},
    };
    for (const auto& c : cases) {
        Testing::TempDir data;
        const fs::path file = data.Root() / c.file;
        fs::create_symlink(c.file, file);
        Process sim({"sim", "--frames", "10", "--data-dir", data.Root().string()});
        EXPECT_EQ(sim.Wait(), 1) << c.file;
        EXPECT_EQ(sim.Errors(), "siegeworks sim: " + std::string(c.line) + file.string() + c.end);
        EXPECT_FALSE(fs::exists(data.Root() / "settings.db-wal")) << c.file;
    }
}

// The level the bot's first line in the folder reports: where the saved game resumes.
int ResumedLevel(const fs::path& folder) {
    Process next({"sim", "--autoplay", "--levels", "1", "--data-dir", folder.string()});
    EXPECT_EQ(next.Wait(), 0) << next.Errors();
    const std::string key = "\"level\":";
    const size_t at = next.Output().find(key);
    return at == std::string::npos ? 0 : std::stoi(next.Output().substr(at + key.size()));
}

// On a nearly full disk the event log makes way for the saves; on a full one a run says that it
// could not save, and the save on disk is there for the next run with room.
TEST(SimProcess, OnANearlyFullDiskTheSavesComeFirst) {
    Testing::SmallDisk disk(6u << 20);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const fs::path folder = disk.Root() / "save";
    disk.Fill(3u << 20);
    {
        Process sim({"sim", "--autoplay", "--levels", "8", "--data-dir", folder.string()});
        EXPECT_EQ(sim.Wait(), 0) << sim.Errors();
        EXPECT_NE(sim.Errors().find("events.db: the event log is dropped"), std::string::npos)
            << sim.Errors();
    }
    EXPECT_EQ(ResumedLevel(folder), 9);

    const std::string saved = Snapshot(folder)["settings.db"];
    disk.Fill();
    {
        Process sim({"sim", "--frames", "400", "--data-dir", folder.string()});
        EXPECT_EQ(sim.Wait(), 1) << sim.Errors();
        EXPECT_EQ(std::count(sim.Errors().begin(), sim.Errors().end(), '\n'), 1) << sim.Errors();
        EXPECT_NE(sim.Errors().find("save(s) of this run failed: the disk is full: cannot open "),
                  std::string::npos)
            << sim.Errors();
    }
    EXPECT_EQ(Snapshot(folder)["settings.db"], saved);
    disk.Unfill();
    EXPECT_EQ(ResumedLevel(folder), 10);
}

TEST(SimProcess, ContentThatCannotBeReadIsOneErrorLineNotAnAbort) {
    const struct {
        const char* what;
        const char* file;  // below the content folder, named by the error
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"a link loop among the templates", "templates/loop.json",
         [](const fs::path& at) { fs::create_symlink(at.filename(), at); }},
        {"a link loop among the animators", "animators/loop.json",
         [](const fs::path& at) { fs::create_symlink(at.filename(), at); }},
        {"no settings", "settings/game_config.json", [](const fs::path& at) { fs::remove(at); }},
        {"settings that cannot be read", "settings/game_config.json",
         [](const fs::path& at) {
             fs::remove(at);
             fs::create_directory(at);
         }},
    };
    for (const auto& c : cases) {
        const Testing::ScratchContent content;
        const fs::path spoilt = content.Root() / c.file;
        c.spoil(spoilt);
        Testing::TempDir data;
        Process sim({"sim", "--frames", "60", "--content-dir", content.Root().string(),
                     "--data-dir", data.Root().string()});
        ASSERT_TRUE(sim.Started());
        EXPECT_EQ(sim.Wait(), 1) << c.what << ": " << sim.Errors();
        EXPECT_TRUE(sim.Errors().starts_with("siegeworks sim: ")) << c.what << ": " << sim.Errors();
        EXPECT_NE(sim.Errors().find(spoilt.string()), std::string::npos) << c.what;
        EXPECT_EQ(std::ranges::count(sim.Errors(), '\n'), 1) << c.what << ": " << sim.Errors();
    }
}

TEST(SimProcess, AHugeTimeScaleStillQuitsAndSavesOnSigterm) {
    Testing::TempDir data;
    data.Write("fast.siege", "wait 1s\ntimescale 1e10\nstate\nwait 1000000\n");
    Process sim({"sim", "--data-dir", (data.Root() / "save").string(), "--script",
                 (data.Root() / "fast.siege").string()});
    ASSERT_TRUE(sim.Started());
    ASSERT_NE(sim.OutputUntil("{\"frame\"").find("{\"frame\""), std::string::npos) << sim.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.Wait(), 128 + SIGTERM) << sim.Errors();
    EXPECT_NE(sim.Output().find("siegeworks sim: SIGTERM"), std::string::npos) << sim.Output();
    EXPECT_EQ(SavedSessions(data.Root() / "save"), 1);
}

}  // namespace
