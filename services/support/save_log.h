#pragma once
// The log of the running process, kept for the support mail: the newest kMaxLogs messages that
// passed the log level, with a count of the older ones dropped. Safe from any thread.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace Varnel {

struct Logs {
    std::string condition;  // the message
    std::string stackTrace;
    int type = 3;          // 0 error, 1 assert, 2 warning, 3 log, 4 exception
    std::string dateTime;  // local "yyyy-MM-dd HH:mm:ss" when it arrived

    static Logs From(const Engine::LogEntry& entry);
    bool operator==(const Logs&) const = default;
};

class SaveLog {
public:
    static constexpr size_t kMaxLogs = 10'000;  // days of idle play stay within a few megabytes

    static void AddLog(Logs log);
    // The kept messages, oldest first; led by a warning that counts the dropped ones, if any.
    static std::vector<Logs> GetLog();
    static size_t DroppedCount();
    static void Clear();  // for tests: the list lives for the process

private:
    static inline std::mutex mutex_;
    static inline std::deque<Logs> listLogs;
    static inline size_t dropped_ = 0;
};

}  // namespace Varnel
