#pragma once
// Checks of programmer errors that stay on in every build: the message says what to fix.

#include <string_view>

namespace Engine {

[[noreturn]] void FailCheck(std::string_view message, const char* file, int line);

}  // namespace Engine

#define ENGINE_CHECK(condition, message)                                      \
    do {                                                                      \
        if (!(condition)) ::Engine::FailCheck((message), __FILE__, __LINE__); \
    } while (false)
