#pragma once
// Named templates read from JSON (see content/templates/README.md), kept as template assets of
// one scene: never active, never found by searches, cloned through the scene's TemplatePool.
// A template's name is its file's path below the content directory without ".json", with "/"
// between folders ("soldiers/ally_infantry").

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/fwd.h"

namespace Engine {

class TemplateReader;

struct TemplateLoadResult {
    GameObject* root = nullptr;       // null: the template was unusable and nothing was kept
    std::vector<std::string> errors;  // one line each, naming the file; each also logged
};

struct LibraryLoadReport {
    int loaded = 0;
    std::vector<std::string> errors;
};

class TemplateLibrary {
public:
    explicit TemplateLibrary(Scene& scene) : scene_(scene) {}
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Every *.json below directory. All files are built before any field is read, so templates
    // may refer to each other in any order. An object {"instance": "ui/hud"} holds a copy of
    // that template's tree (see content/templates/README.md).
    LibraryLoadReport LoadDirectory(const std::filesystem::path& directory);
    TemplateLoadResult LoadFile(std::string name, const std::filesystem::path& file);
    // `file` names the source in errors.
    TemplateLoadResult LoadText(std::string name, std::string_view text, std::string_view file);

    GameObject* Find(std::string_view name) const;  // null when not loaded
    const std::map<std::string, GameObject*, std::less<>>& Templates() const { return templates_; }

    // Objects that templates name by {"asset": name}; each must outlive the library's use.
    template <class T>
    void AddAsset(std::string name, T& asset) {
        assets_.insert_or_assign(std::move(name), Asset{typeid(T), &asset});
    }
    void* FindAsset(std::string_view name, std::type_index type) const;  // null: none of type
    template <class T>
    T* FindAsset(std::string_view name) const {
        return static_cast<T*>(FindAsset(name, typeid(T)));
    }

    // Instantiates the children of the scene template's root as top-level objects, each as in
    // the template; all are built with every field and reference bound before they are switched
    // on together, so each Awake can find every other object. Null when no such template.
    std::optional<std::vector<GameObject*>> LoadScene(std::string_view name);

    Scene& GetScene() const { return scene_; }

private:
    struct Asset {
        std::type_index type;
        void* object;
    };
    bool Keep(TemplateReader& reader);  // false: the name is taken, the tree is dropped
    std::optional<std::string> Source(std::string_view name) const;  // for instances

    // Where each template's JSON comes from: its file, or the text it was loaded from.
    struct TemplateSource {
        std::filesystem::path file;
        std::string text;
    };
    std::map<std::string, TemplateSource, std::less<>> sources_;

    Scene& scene_;
    std::map<std::string, GameObject*, std::less<>> templates_;
    std::map<std::string, Asset, std::less<>> assets_;
};

}  // namespace Engine
