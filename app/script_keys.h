#pragma once
// Key names of the headless scripts: "Escape", "Space", "Return", "Backspace", "Tab",
// "Backquote", "Left", "Right", "Up", "Down", "0" to "9", "A" to "Z", "F1" to "F12".

#include <optional>
#include <string_view>

#include "engine/input.h"

std::optional<Engine::KeyCode> KeyFromName(std::string_view name);
