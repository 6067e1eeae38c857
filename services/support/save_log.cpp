/*
 * Buffers log messages in static storage under one mutex, so that a support mail can take a
 * consistent copy while other threads keep logging.
 */
#include "services/support/save_log.h"

#include <fmt/format.h>

#include "services/time/date_time_text.h"

namespace Varnel {

Logs Logs::From(const Engine::LogEntry& entry) {
    return {entry.text, entry.stackTrace, static_cast<int>(entry.type),
            DateTimeText(entry.localTime)};
}

void SaveLog::AddLog(Logs log) {
    const std::lock_guard lock(mutex_);
    // Room is made before the push, so the list never exceeds kMaxLogs: message 10,001 evicts the
    // first and sets the count to 1.
    if (listLogs.size() == kMaxLogs) {
        listLogs.pop_front();
        ++dropped_;
    }
    listLogs.push_back(std::move(log));
}

std::vector<Logs> SaveLog::GetLog() {
    const std::lock_guard lock(mutex_);
    std::vector<Logs> logs;
    logs.reserve(listLogs.size() + 1);
    if (dropped_ > 0) {
        // The notice borrows the date of the oldest kept message, so it fits the time order of the
        // list it heads.
        const std::string at = listLogs.empty() ? std::string() : listLogs.front().dateTime;
        logs.push_back({fmt::format("{} older log messages were dropped", dropped_), "",
                        static_cast<int>(Engine::LogType::Warning), at});
    }
    logs.insert(logs.end(), listLogs.begin(), listLogs.end());
    return logs;
}

size_t SaveLog::DroppedCount() {
    const std::lock_guard lock(mutex_);
    return dropped_;
}

void SaveLog::Clear() {
    const std::lock_guard lock(mutex_);
    listLogs.clear();
    dropped_ = 0;
}

}  // namespace Varnel
