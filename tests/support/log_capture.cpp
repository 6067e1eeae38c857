/*
 * Records log entries through a logger subscription and answers questions about them.
 */
#include "tests/support/log_capture.h"

namespace Testing {

// The handler writes to entries_, which is declared before subscription_ and so is built first and
// destroyed last.
LogCapture::LogCapture()
    : subscription_(Engine::Logger::Instance().Subscribe(
          [this](const Engine::LogEntry& entry) { entries_.push_back(entry); })) {}

size_t LogCapture::Count(std::string_view text) const {
    size_t count = 0;
    // Each match adds 1, however often the text occurs within that entry.
    for (const auto& entry : entries_) count += entry.text.find(text) != std::string::npos;
    return count;
}

std::vector<std::string> LogCapture::Lines(Engine::LogType type) const {
    std::vector<std::string> lines;
    for (const auto& entry : entries_) {
        if (entry.type == type) lines.push_back(entry.text);
    }
    return lines;
}

}  // namespace Testing
