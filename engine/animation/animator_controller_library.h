#pragma once
// The animator controllers of the game, read from a folder of JSON files (content/animators).
// A controller's name is its file's path below the folder without ".json"; templates name it
// as the asset "animators/<name>": {"asset": "animators/demo_body"}.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace Engine {

class TemplateLibrary;

class AnimatorControllerLibrary {
public:
    // Every *.json below directory; the errors are one line each, also logged.
    std::vector<std::string> LoadDirectory(const std::filesystem::path& directory);
    // `file` names the source in errors.
    std::vector<std::string> LoadText(std::string name, std::string_view text,
                                      std::string_view file);

    const AnimatorController* Find(std::string_view name) const;  // null when not loaded
    size_t Count() const { return controllers_.size(); }
    // Makes every controller an asset of the templates; the library must outlive them.
    void AddAssetsTo(TemplateLibrary& templates) const;

private:
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
};

}  // namespace Engine
