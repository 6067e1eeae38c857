/*
 * Filters each message, stamps it with local time and emits it to the subscribers. The filter is
 * tested first, so a rejected message costs no text copy, clock reading or stack walk. Errors,
 * asserts and exceptions also carry a stack trace, taken from the calling thread's frames and made
 * readable one by one.
 */
#include "engine/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

std::string Demangle(std::string_view frame) {
    // backtrace_symbols writes "binary(mangled+0x1f) [0xaddr]"
    const size_t open = frame.find('(');
    // With no "(" the search starts at npos and gives npos too, so the order is harmless.
    const size_t plus = frame.find('+', open);
    // A frame without a symbol name reads "binary(+0x1f)"; it is kept whole, since its offset is
    // all there is.
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
        return std::string(frame);
    }
    const std::string mangled(frame.substr(open + 1, plus - open - 1));
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // C names such as "main" are not mangled, so demangling fails and the raw name is returned.
    return status == 0 && name ? std::string(name.get()) : mangled;
}

std::string CaptureStackTrace() {
    constexpr int kSkip = 3;  // this function, Write and the Debug shorthand
    std::array<void*, 32> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // One malloc block holds the array and its strings, so a single free releases both.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count),
                                                         &std::free);
    std::string trace;
    for (int i = kSkip; symbols && i < count; ++i) {
        trace += Demangle(symbols.get()[i]);
        trace += '\n';
    }
    return trace;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

Logger& Logger::Instance() {
    static Logger logger;
    return logger;
}

bool Logger::Allows(LogType type) const {
    // Exception is 4, so under a Warning filter (2) the comparison below would drop it as it drops
    // Log (3).
    if (type == LogType::Exception || filter_ == LogType::Exception) return true;
    return static_cast<int>(type) <= static_cast<int>(filter_);
}

void Logger::Write(LogType type, std::string_view text, bool needsUser) {
    if (!Allows(type)) return;
    static const SystemClock systemClock;
    const Clock& clock = clock_ ? *clock_ : systemClock;
    LogEntry entry{type, std::string(text), {}, clock.LocalNow(), needsUser};
    if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception) {
        entry.stackTrace = CaptureStackTrace();
    }
    onEntry_.Emit(entry);
}

Subscription Logger::Subscribe(std::function<void(const LogEntry&)> handler) {
    return onEntry_.Connect(std::move(handler));
}

}  // namespace Engine
