/*
 * Two listeners on the process logger: one appends entries to a file, the other prints them to
 * standard error. Each subscribes in its constructor and keeps the subscription as a member.
 * Entries then arrive through the callback, with no further calls from the owner.
 */
#include "app/log_file.h"

#include <cstdio>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/disk_space.h"

namespace {

constexpr int kLinesPerSpaceCheck = 64;  // a disk check per line would cost more than the line

}  // namespace

LogFile::LogFile(const std::filesystem::path& file) : file_(file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    out_.open(file, std::ios::app);
    // Returns before subscribing, so an idle log file receives no entries.
    if (!out_) {
        Engine::Debug::LogUserWarning("cannot open the log file " + file.string());
        return;
    }
    subscription_ = Engine::Logger::Instance().Subscribe(
        [this](const Engine::LogEntry& entry) { Write(entry); });
}

void LogFile::Write(const Engine::LogEntry& entry) {
    if (!out_.is_open()) return;
    // The counter starts at 0, so the first entry checks the disk at once. It is then set to 64,
    // which lets 64 entries pass: checks fall on entries 1, 66, 131 and so on.
    if (--linesUntilSpaceCheck_ < 0) {
        linesUntilSpaceCheck_ = kLinesPerSpaceCheck;
        if (Engine::FreeBytes(file_.parent_path()) < Engine::kSaveReserveBytes) {
            out_ << "[Warning] the disk is nearly full: this log stops here, so the saves have "
                    "room\n";
            // Once closed, the file is not opened again: later entries return at the top of Write.
            out_.close();
            return;
        }
    }
    out_ << fmt::format("{:%Y-%m-%d %H:%M:%S} [{}] {}\n",
                        std::chrono::time_point_cast<std::chrono::seconds>(entry.localTime),
                        Engine::LogTypeName(entry.type), entry.text);
    if (!entry.stackTrace.empty()) out_ << "    " << entry.stackTrace << '\n';
    out_.flush();
}

TerminalLog::TerminalLog(bool verbose) {
    subscription_ = Engine::Logger::Instance().Subscribe([verbose](const Engine::LogEntry& entry) {
        if (!verbose && !entry.needsUser) return;
        // Pending standard output goes out first, so that the two streams appear in the order they
        // were written when they share a terminal.
        std::fflush(stdout);
        fmt::print(stderr, "[{}] {}\n", Engine::LogTypeName(entry.type), entry.text);
        std::fflush(stderr);
    });
}
