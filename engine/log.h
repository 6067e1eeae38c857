#pragma once
// The process's log: every message with its type, text, stack trace and local time goes to the
// subscribers that pass the level filter. Secrets are never written here.

#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/signal.h"

namespace Engine {

// In order of severity as the filter reads it: a filter of Warning lets Error, Assert and
// Warning through; Exception always passes.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string text;
    std::string stackTrace;  // filled for errors, asserts and exceptions
    WallTime localTime;
    // A problem the person at the terminal must act on (a disk, a file, a missing package), not
    // one of the game's own diagnostics; the executables show these even when quiet.
    bool needsUser = false;
};

class Logger {
public:
    static Logger& Instance();  // the one log of the process

    void Write(LogType type, std::string_view text, bool needsUser = false);
    [[nodiscard]] Subscription Subscribe(std::function<void(const LogEntry&)> handler);

    void SetFilter(LogType filter) { filter_ = filter; }
    LogType Filter() const { return filter_; }
    bool Allows(LogType type) const;

    // The clock that stamps entries; null means the system clock. The clock must outlive its use.
    void SetClock(const Clock* clock) { clock_ = clock; }

private:
    Logger() = default;
    Signal<const LogEntry&> onEntry_;
    LogType filter_ = LogType::Exception;  // everything
    const Clock* clock_ = nullptr;
};

namespace Debug {
inline void Log(std::string_view text) {
    Logger::Instance().Write(LogType::Log, text);
}
inline void LogWarning(std::string_view text) {
    Logger::Instance().Write(LogType::Warning, text);
}
inline void LogError(std::string_view text) {
    Logger::Instance().Write(LogType::Error, text);
}
inline void LogException(std::string_view text) {
    Logger::Instance().Write(LogType::Exception, text);
}
// Problems the user must act on: shown on the terminal as well as written to the log.
inline void LogUserWarning(std::string_view text) {
    Logger::Instance().Write(LogType::Warning, text, true);
}
inline void LogUserError(std::string_view text) {
    Logger::Instance().Write(LogType::Error, text, true);
}
}  // namespace Debug

}  // namespace Engine
