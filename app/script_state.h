#pragma once
// The `state` line of a headless script: the game as one JSON object on one line, its keys
// always in the same order so two runs compare line by line.

#include <cstdint>
#include <string>

namespace Engine {
class Scene;
}

// frame counts the steps the script has run, over restarts.
std::string ScriptStateLine(const Engine::Scene& scene, int64_t frame);
