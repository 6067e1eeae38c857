#pragma once
// Starting a desktop program (a mail composer, an opener) as an argument vector, never through a
// shell, detached so that nothing is left to reap.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

bool HasDesktop();  // a display to show a program on: $DISPLAY or $WAYLAND_DISPLAY, not empty

// The executable file of that name in a folder of $PATH; none when there is none.
std::optional<std::filesystem::path> FindProgram(std::string_view name);

// Starts arguments[0] (looked up in $PATH) with the rest as its arguments; false when the
// process could not be started. What the program does afterwards is not awaited.
bool LaunchDetached(std::span<const std::string> arguments);

}  // namespace Engine
