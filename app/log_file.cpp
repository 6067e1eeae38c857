#include "app/log_file.h"

#include <cstdio>

#include <fmt/chrono.h>
#include <fmt/format.h>

LogFile::LogFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    out_.open(file, std::ios::app);
    if (!out_) {
        Engine::Debug::LogUserWarning("cannot open the log file " + file.string());
        return;
    }
    subscription_ = Engine::Logger::Instance().Subscribe([this](const Engine::LogEntry& entry) {
        out_ << fmt::format("{:%Y-%m-%d %H:%M:%S} [{}] {}\n",
                            std::chrono::time_point_cast<std::chrono::seconds>(entry.localTime),
                            Engine::LogTypeName(entry.type), entry.text);
        if (!entry.stackTrace.empty()) out_ << "    " << entry.stackTrace << '\n';
        out_.flush();
    });
}

TerminalLog::TerminalLog(bool verbose) {
    subscription_ = Engine::Logger::Instance().Subscribe([verbose](const Engine::LogEntry& entry) {
        if (!verbose && !entry.needsUser) return;
        std::fflush(stdout);
        fmt::print(stderr, "[{}] {}\n", Engine::LogTypeName(entry.type), entry.text);
        std::fflush(stderr);
    });
}
