#pragma once
// Reading the catalogues from content: settings/template_config.json (template names),
// settings/unit_images.json (names and pictures per soldier kind) and settings/colors.json (the
// hit-point gradient and the light colours).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/content_catalogues.h"
#include "engine/template/template_library.h"

namespace Varnel {

struct CatalogueLoadResult {
    std::unique_ptr<ContentCatalogues> catalogues;  // never null
    std::vector<std::string> errors;  // one line each, "file: key: what"; each also logged
    size_t stageCount = 0;            // the stage templates named, found or not
};

// Without a library the template names are checked for form only and every template field
// stays null; with one, each name is looked up and a name that finds nothing is one error.
CatalogueLoadResult LoadCatalogues(const std::filesystem::path& contentDir,
                                   const Engine::TemplateLibrary* templates);

}  // namespace Varnel
