#pragma once
// Start-up reading of the game's configuration from the content folder: the economy settings
// (settings/game_config.json) and the CSV pages they name (tables/*.csv).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/game_config.h"

namespace Varnel {

struct ContentLoadResult {
    GameConfig gameConfig;
    std::vector<std::string> errors;  // one line each, "file: key: what"; each is also logged
    bool Ok() const { return errors.empty(); }
};

// Loads every setting and table under `contentDir`, then selects variant 1 of each setting and
// builds the coin rules (OnInit). A faulty file or entry is reported and skipped; the rest loads,
// so the result is always usable, with defaults where content was bad.
ContentLoadResult LoadContent(const std::filesystem::path& contentDir);

// The whole file as text; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace Varnel
