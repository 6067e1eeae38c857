#pragma once
// Collects every log entry written while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace Testing {

class LogCapture {
public:
    LogCapture();
    const std::vector<Engine::LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const { return Count(text) > 0; }  // within an entry
    size_t Count(std::string_view text) const;                   // entries that contain text
    std::vector<std::string> Lines(Engine::LogType type) const;  // the texts of one type
    std::vector<std::string> Errors() const { return Lines(Engine::LogType::Error); }
    void Clear() { entries_.clear(); }

private:
    std::vector<Engine::LogEntry> entries_;
    Engine::Subscription subscription_;
};

}  // namespace Testing
