/*
 * Starts gnuplot as a child process, waits for it and turns its end into an outcome with an error
 * text. The spawn's file actions set up the child's input and working folder, so this process's
 * own folder stays as it is.
 */
#include "app/gnuplot_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

extern char** environ;

namespace {

// The spawn's file actions, released however the start ends.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Takes the raw status from waitpid, which the macros must unpack: an exit with 1 reads "gnuplot
// exited with status 1".
std::string EndText(int status) {
    if (WIFEXITED(status)) return fmt::format("gnuplot exited with status {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return fmt::format("gnuplot was ended by signal {}", WTERMSIG(status));
    return "gnuplot ended abnormally";
}

}  // namespace

GnuplotRun RunGnuplot(const std::filesystem::path& folder, std::string_view scriptName) {
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addchdir_np(actions.Get(), folder.c_str());
    std::string program = "gnuplot";
    // The view need not end in a null character, and argv wants writable char pointers, so both
    // names are held as local strings.
    std::string script(scriptName);
    std::vector<char*> argv = {program.data(), script.data(), nullptr};
    pid_t pid = 0;
    // The spawn returns its error number instead of setting errno, so the texts below are made
    // from started.
    const int started = posix_spawnp(&pid, "gnuplot", actions.Get(), nullptr, argv.data(), environ);
    if (started == ENOENT) return {GnuplotOutcome::Missing, ""};
    if (started != 0)
        return {GnuplotOutcome::Failed,
                fmt::format("gnuplot could not be started: {}", std::strerror(started))};
    int status = 0;
    // A signal can interrupt the wait while gnuplot still runs; EINTR therefore waits again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return {GnuplotOutcome::Failed,
                    fmt::format("waiting for gnuplot failed: {}", std::strerror(errno))};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {GnuplotOutcome::Drawn, ""};
    return {GnuplotOutcome::Failed, EndText(status)};
}
