#pragma once
// Appends every message of the process log to a file while it lives: one line each, with the
// local time and the type, the stack trace indented below it. On a nearly full disk it stops,
// with a last line saying so, and leaves the room to the saves.

#include <filesystem>
#include <fstream>

#include "engine/log.h"

class LogFile {
public:
    // Creates the folder when needed; when the file cannot be opened it logs that and stays idle.
    explicit LogFile(const std::filesystem::path& file);
    bool IsOpen() const { return out_.is_open(); }

private:
    void Write(const Engine::LogEntry& entry);

    std::filesystem::path file_;
    std::ofstream out_;
    int linesUntilSpaceCheck_ = 0;
    Engine::Subscription subscription_;
};

// The log on standard error: every message when verbose, else only those the user must act on
// (the game's diagnostics stay in the log file).
class TerminalLog {
public:
    explicit TerminalLog(bool verbose);

private:
    Engine::Subscription subscription_;
};
