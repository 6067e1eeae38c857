#pragma once
// Start-up reading of the game's configuration from the content folder: the economy settings
// (settings/game_config.json), the CSV pages they name (tables/*.csv) and the catalogues
// (settings/template_config.json, unit_images.json, colors.json).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"
#include "engine/template/template_library.h"

namespace Varnel {

struct ContentLoadResult {
    GameConfig gameConfig;
    std::vector<std::string> errors;  // one line each, "file: key: what"; each is also logged
    // False when the settings file cannot be read or is no JSON object: the defaults alone
    // cannot build a level.
    bool settingsRead = false;
    bool Ok() const { return errors.empty(); }
};

// Loads every setting, table and catalogue under `contentDir`, then selects variant 1 of each
// setting and builds the coin rules (OnInit). A faulty file or entry is reported and skipped;
// the rest loads, so the result is always usable, with defaults where content was bad. The
// catalogues' templates are looked up in `templates` (each name that finds nothing is one error
// and a null field); without a library every template field stays null and no name is looked
// up, for tools and tests that need only the tables.
struct ContentPage {
    std::filesystem::path file;  // below the content folder: a table page or the settings file
    std::string_view text;       // read in place of that file
};

// `page`, when given, stands in for the file of its name: the import checks a page with the
// very rules the game loads it by before it replaces the file.
ContentLoadResult LoadContent(const std::filesystem::path& contentDir,
                              const Engine::TemplateLibrary* templates = nullptr,
                              const ContentPage* page = nullptr);

}  // namespace Varnel
