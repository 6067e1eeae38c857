#include "engine/animation/animator_controller_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/animation/animator_controller_reader.h"
#include "engine/log.h"
#include "engine/template/template_library.h"

namespace Engine {

std::vector<std::string> AnimatorControllerLibrary::LoadText(std::string name,
                                                             std::string_view text,
                                                             std::string_view file) {
    std::vector<std::string> errors;
    if (controllers_.contains(name)) {
        errors.push_back(std::string(file) + ": a controller named '" + name +
                         "' is already loaded");
        Debug::LogError(errors.back());
        return errors;
    }
    if (auto controller = ReadAnimatorController(name, text, file, errors)) {
        controllers_.emplace(std::move(name),
                             std::make_unique<AnimatorController>(std::move(*controller)));
    }
    return errors;
}

std::vector<std::string> AnimatorControllerLibrary::LoadDirectory(
    const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(directory, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        errors.push_back(directory.string() + ": cannot be listed: " + error.message());
        Debug::LogError(errors.back());
        return errors;
    }
    std::ranges::sort(files);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            errors.push_back(file.string() + ": cannot be read");
            Debug::LogError(errors.back());
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string name = file.lexically_relative(directory).replace_extension().generic_string();
        std::vector<std::string> fileErrors = LoadText(std::move(name), text.str(), file.string());
        errors.insert(errors.end(), fileErrors.begin(), fileErrors.end());
    }
    return errors;
}

const AnimatorController* AnimatorControllerLibrary::Find(std::string_view name) const {
    const auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}

void AnimatorControllerLibrary::AddAssetsTo(TemplateLibrary& templates) const {
    for (const auto& [name, controller] : controllers_) {
        templates.AddAsset("animators/" + name, *controller);
    }
}

}  // namespace Engine
