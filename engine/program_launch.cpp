/*
 * Finds and starts other programs through POSIX calls. FindProgram lets a caller learn beforehand
 * whether a program exists, because LaunchDetached reports only that the first fork worked, not
 * that the program ran.
 */
#include "engine/program_launch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Engine {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool HasDesktop() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

std::optional<std::filesystem::path> FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::string_view folders(path);
    while (!folders.empty()) {
        const size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        // Takes one folder off the front: "a:b" gives a, then b, and the empty rest ends the loop.
        folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool LaunchDetached(std::span<const std::string> arguments) {
    if (arguments.empty()) return false;
    // Built before the fork, so the child need not allocate. The pointers borrow the caller's
    // strings.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The program runs in a grandchild, so the game never waits on it and leaves no zombie.
    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            execvp(argv[0], argv.data());
            // Reached only when execvp fails; _exit skips the exit handlers and buffered output
            // copied from the game.
            _exit(127);
        }
        _exit(0);
    }
    if (child < 0) return false;
    // Short, since the first child exits right after its own fork.
    waitpid(child, nullptr, 0);
    return true;
}

}  // namespace Engine
