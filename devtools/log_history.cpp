#include "devtools/log_history.h"

namespace VarnelModules {

void LogHistory::Start() {
    subscription_ = Engine::Logger::Instance().Subscribe([this](const Engine::LogEntry& entry) {
        entries_.push_back(entry);
        ++counts_[static_cast<size_t>(entry.type)];
    });
}

void LogHistory::Stop() {
    subscription_.Disconnect();
}

}  // namespace VarnelModules
