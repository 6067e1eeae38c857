/*
 * Loads JSON templates into one scene, keeps their roots by name, looks up templates and assets,
 * and clones the children of a scene template. Each load goes through a TemplateReader: Build
 * makes the tree, Keep claims the name and Bind fills the fields. The text or path of a template
 * enters sources_ before Build, because an instance node asks Source for another template's JSON
 * while its own tree is being built. LoadDirectory runs these steps as separate passes over all
 * files; LoadText runs them for one template, so its Bind sees only what has been kept so far.
 */
#include "engine/template/template_library.h"

#include <memory>

#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/template/instantiate.h"
#include "engine/template/template_reader.h"

namespace Engine {

namespace {

void Append(std::vector<std::string>& to, std::vector<std::string>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

}  // namespace

bool TemplateLibrary::Keep(TemplateReader& reader) {
    // The first tree under a name wins. After a false result the reader must not be bound, since
    // its pending fields still point at components of the destroyed tree.
    if (templates_.contains(reader.Name())) {
        reader.Error("", "a template named '" + reader.Name() + "' is already loaded");
        scene_.Destroy(*reader.Root());
        return false;
    }
    templates_.emplace(reader.Name(), reader.Root());
    return true;
}

std::optional<std::string> TemplateLibrary::Source(std::string_view name) const {
    const auto it = sources_.find(name);
    if (it == sources_.end()) return std::nullopt;
    // An empty path marks a template that came in as text. A file is read again on each call, and
    // a failed read looks the same to the caller as an unknown name.
    if (it->second.file.empty()) return it->second.text;
    FileReadResult read = ReadWholeFile(it->second.file);
    if (!read.Ok()) return std::nullopt;
    return std::move(read.text);
}

TemplateLoadResult TemplateLibrary::LoadText(std::string name, std::string_view text,
                                             std::string_view file) {
    // The name is copied as the key here because the next statement moves it away. An earlier
    // source under the same name stays as it is.
    sources_.try_emplace(name, TemplateSource{{}, std::string(text)});
    TemplateReader reader(scene_, std::move(name), std::string(file));
    reader.SetSourceLookup([this](std::string_view other) { return Source(other); });
    TemplateLoadResult result;
    if (reader.Build(text) && Keep(reader)) {
        reader.Bind(*this);
        result.root = reader.Root();
    }
    // Taken after Bind so that field errors are included. They do not clear root: a template with
    // a bad field is still kept.
    result.errors = std::move(reader.Errors());
    return result;
}

TemplateLoadResult TemplateLibrary::LoadFile(std::string name, const std::filesystem::path& file) {
    const FileReadResult read = ReadWholeFile(file);
    if (!read.Ok()) {
        TemplateLoadResult result;
        result.errors.push_back(file.string() + ": " + read.error);
        // Logged by hand because no reader exists yet whose Error would do it.
        Debug::LogError(result.errors.back());
        return result;
    }
    return LoadText(std::move(name), read.text, file.string());
}

LibraryLoadReport TemplateLibrary::LoadDirectory(const std::filesystem::path& directory) {
    LibraryLoadReport report;
    const FileListResult listed = ListFiles(directory, ".json");
    if (!listed.Ok()) {
        report.errors.push_back(directory.string() + ": " + listed.error);
        Debug::LogError(report.errors.back());
        return report;
    }

    // All sources are registered before the first Build, so an instance may name a file that comes
    // later in the list.
    for (const auto& file : listed.files) {
        sources_.try_emplace(
            file.lexically_relative(directory).replace_extension().generic_string(),
            TemplateSource{file, {}});
    }
    std::vector<std::unique_ptr<TemplateReader>> built;
    for (const auto& file : listed.files) {
        std::string name = file.lexically_relative(directory).replace_extension().generic_string();
        auto reader = std::make_unique<TemplateReader>(scene_, std::move(name), file.string());
        reader->SetSourceLookup([this](std::string_view other) { return Source(other); });
        const FileReadResult read = ReadWholeFile(file);
        if (!read.Ok()) {
            reader->Error("", read.error);
        } else if (reader->Build(read.text) && Keep(*reader)) {
            built.push_back(std::move(reader));
            continue;
        }
        // Reached after a failed read, a failed Build or a taken name. Kept readers skip it and
        // hand over their Build and Bind errors together below.
        Append(report.errors, reader->Errors());
    }
    for (auto& reader : built) {
        reader->Bind(*this);
        Append(report.errors, reader->Errors());
    }
    report.loaded = static_cast<int>(built.size());
    return report;
}

GameObject* TemplateLibrary::Find(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

void* TemplateLibrary::FindAsset(std::string_view name, std::type_index type) const {
    const auto it = assets_.find(name);
    // The type must be the very one given to AddAsset, since the pointer is stored as void* and
    // cast straight back; asking for a base class finds nothing.
    return it != assets_.end() && it->second.type == type ? it->second.object : nullptr;
}

std::optional<std::vector<GameObject*>> TemplateLibrary::LoadScene(std::string_view name) {
    const GameObject* sceneTemplate = Find(name);
    if (!sceneTemplate) {
        Debug::LogError("LoadScene: no scene template named '" + std::string(name) + "'");
        return std::nullopt;
    }
    if (!sceneTemplate->Components().empty()) {
        Debug::LogWarning("LoadScene: the components of the root of '" + std::string(name) +
                          "' are not part of the scene");
    }
    const std::vector<const GameObject*> originals(sceneTemplate->Children().begin(),
                                                   sceneTemplate->Children().end());
    std::vector<GameObject*> objects = CloneSwitchedOff(originals, nullptr);
    std::vector<GameObject*> switchedOn;
    // Relies on objects[i] being the clone of originals[i]. With three children of which the
    // second is off, only the first and third are switched on.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (originals[i]->ActiveSelf()) switchedOn.push_back(objects[i]);
    }
    scene_.SetActiveTogether(switchedOn);
    return objects;
}

}  // namespace Engine
