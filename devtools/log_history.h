#pragma once
// The log messages of the run that passed the log level, newest kMaxEntries kept, for the
// panel's log viewer, with a count per type of every message seen.

#include <array>
#include <span>
#include <vector>

#include "engine/log.h"
#include "engine/signal.h"

namespace VarnelModules {

class LogHistory {
public:
    static constexpr size_t kTypes = 5;            // Engine::LogType values
    static constexpr size_t kMaxEntries = 10'000;  // hours of play stay within a few megabytes

    void Start();  // from now on every message that passes the log's filter is kept
    void Stop();
    std::span<const Engine::LogEntry> Entries() const { return entries_; }
    int Count(Engine::LogType type) const { return counts_[static_cast<size_t>(type)]; }

private:
    std::vector<Engine::LogEntry> entries_;
    std::array<int, kTypes> counts_{};
    Engine::Subscription subscription_;
};

}  // namespace VarnelModules
