/*
 * Reports a failed check with its place in the source, to the log and then to stderr, before abort
 * ends the process.
 */
#include "engine/check.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/log.h"

namespace Engine {

void FailCheck(std::string_view message, const char* file, int line) {
    const std::string text = fmt::format("{} ({}:{})", message, file, line);
    Logger::Instance().Write(LogType::Assert, text);
    std::fprintf(stderr, "check failed: %s\n", text.c_str());
    std::abort();
}

}  // namespace Engine
