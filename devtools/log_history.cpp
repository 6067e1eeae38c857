#include "devtools/log_history.h"

namespace VarnelModules {

void LogHistory::Start() {
    subscription_ = Engine::Logger::Instance().Subscribe([this](const Engine::LogEntry& entry) {
        // Drops a tenth at a time, so that the list moves only now and then.
        if (entries_.size() >= kMaxEntries) {
            entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 10);
        }
        entries_.push_back(entry);
        ++counts_[static_cast<size_t>(entry.type)];
    });
}

void LogHistory::Stop() {
    subscription_.Disconnect();
}

}  // namespace VarnelModules
