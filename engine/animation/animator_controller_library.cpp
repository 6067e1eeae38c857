/*
 * Loads controllers from JSON text and keeps each under its name in a heap allocation of its own.
 * LoadDirectory reads the files one by one and passes their text to LoadText, which parses and
 * stores it; Find and AddAssetsTo then give access to the stored objects, not to copies.
 */
#include "engine/animation/animator_controller_library.h"

#include "engine/animation/animator_controller_reader.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/template/template_library.h"

namespace Engine {

std::vector<std::string> AnimatorControllerLibrary::LoadText(std::string name,
                                                             std::string_view text,
                                                             std::string_view file) {
    std::vector<std::string> errors;
    // Checked before parsing: the controller loaded first stays, and so do pointers to it that
    // Find gave out.
    if (controllers_.contains(name)) {
        errors.push_back(std::string(file) + ": a controller named '" + name +
                         "' is already loaded");
        Debug::LogError(errors.back());
        return errors;
    }
    // A controller may be stored even though errors were added, as the reader skips faulty parts.
    // The name goes in as a copy because it is still needed as the key.
    if (auto controller = ReadAnimatorController(name, text, file, errors)) {
        controllers_.emplace(std::move(name),
                             std::make_unique<AnimatorController>(std::move(*controller)));
    }
    return errors;
}

std::vector<std::string> AnimatorControllerLibrary::LoadDirectory(
    const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    const FileListResult listed = ListFiles(directory, ".json");
    if (!listed.Ok()) {
        errors.push_back(directory.string() + ": " + listed.error);
        Debug::LogError(errors.back());
        return errors;
    }
    for (const auto& file : listed.files) {
        const FileReadResult read = ReadWholeFile(file);
        if (!read.Ok()) {
            errors.push_back(file.string() + ": " + read.error);
            Debug::LogError(errors.back());
            continue;
        }
        // In a folder "animators", the file "animators/npc/guard.json" gets the name "npc/guard";
        // generic_string writes forward slashes on each platform.
        std::string name = file.lexically_relative(directory).replace_extension().generic_string();
        std::vector<std::string> fileErrors = LoadText(std::move(name), read.text, file.string());
        // LoadText has logged these already, so they are only collected.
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
