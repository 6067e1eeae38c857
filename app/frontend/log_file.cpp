/*
 * Opens the file for appending and, if that works, subscribes a writer to the process logger.
 */
#include "app/frontend/log_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace Frontend {

LogFile::LogFile(const std::filesystem::path& file) {
    // Taking an error code keeps create_directories from throwing; a missing folder then shows as
    // a failed open.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    out_.open(file, std::ios::app);
    if (!out_) {
        Engine::Debug::LogWarning("front-end: cannot open the log file " + file.string());
        return;
    }
    // The callback holds `this`, so the object must stay at its address while subscribed.
    subscription_ = Engine::Logger::Instance().Subscribe([this](const Engine::LogEntry& entry) {
        out_ << fmt::format("{:%Y-%m-%d %H:%M:%S} [{}] {}\n",
                            std::chrono::time_point_cast<std::chrono::seconds>(entry.localTime),
                            Engine::LogTypeName(entry.type), entry.text);
        if (!entry.stackTrace.empty()) out_ << "    " << entry.stackTrace << '\n';
        // Flushed per message, so the last lines survive a crash.
        out_.flush();
    });
}

}  // namespace Frontend
