/*
 * Subscribes to the shared logger and keeps a copy of each entry it is handed, so that a test can
 * ask by type or by substring what the code under test reported.
 */
#pragma once
// Collects the log lines written while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace Varnel::Testing {

class LogCapture {
public:
    LogCapture()
        : subscription_(Engine::Logger::Instance().Subscribe(
              [this](const Engine::LogEntry& entry) { entries_.push_back(entry); })) {}

    std::vector<std::string> Lines(Engine::LogType type) const {
        std::vector<std::string> lines;
        for (const auto& entry : entries_)
            if (entry.type == type) lines.push_back(entry.text);
        return lines;
    }
    std::vector<std::string> Errors() const { return Lines(Engine::LogType::Error); }
    bool Contains(std::string_view text) const {
        for (const auto& entry : entries_)
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<Engine::LogEntry> entries_;
    // Declared after entries_, so the list exists before the callback is registered and is still
    // there while the subscription is being destroyed.
    Engine::Subscription subscription_;
};

}  // namespace Varnel::Testing
