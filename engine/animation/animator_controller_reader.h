#pragma once
// Reads an animator controller from JSON (the format is in content/animators/README.md). Each
// error is one line, "file: key: what is wrong", also logged; the part in error is skipped or
// keeps its default, so one mistake costs one line and the rest still works.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace Engine {

// Empty when the text is no controller at all: not JSON, not an object, or without states.
std::optional<AnimatorController> ReadAnimatorController(std::string name, std::string_view text,
                                                         std::string_view file,
                                                         std::vector<std::string>& errors);

}  // namespace Engine
