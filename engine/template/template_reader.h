#pragma once
// Reads one template file into a template asset, in two steps: Build makes the whole tree of
// objects and components; Bind then reads the component fields, when every template that a
// reference may name exists. Errors name the file and the object; each is logged once.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fwd.h"

namespace Engine {

class ComponentType;
class TemplateLibrary;

class TemplateReader {
public:
    // The JSON text of another template by name, for objects that are an instance of one; none
    // when there is no such template.
    using SourceLookup = std::function<std::optional<std::string>(std::string_view name)>;

    TemplateReader(Scene& scene, std::string name, std::string file);

    void SetSourceLookup(SourceLookup lookup) { lookup_ = std::move(lookup); }

    // False when the template is unusable: bad JSON or a broken tree (nothing is kept then).
    bool Build(std::string_view text);
    void Bind(const TemplateLibrary& library);

    GameObject* Root() const { return root_; }
    const std::string& Name() const { return name_; }
    std::vector<std::string>& Errors() { return errors_; }
    void Error(std::string_view where, std::string_view what);

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const nlohmann::json* fields;
        std::string where;  // object path
        bool typed;         // the fields carry a "type" key
        GameObject* root;   // where its paths start: the template's root or an instance's
    };
    static constexpr int kMaxInstanceDepth = 8;

    bool BuildObject(const nlohmann::json& node, GameObject& object, const std::string& path);
    bool BuildInstance(const nlohmann::json& node, GameObject& object,
                       const std::string& parentPath);
    void ReadTransform(const nlohmann::json& node, GameObject& object, const std::string& path);
    bool AddComponent(const nlohmann::json& entry, GameObject& object, const std::string& path);
    void AddComponentOfType(const ComponentType& type, const nlohmann::json& fields,
                            GameObject& object, const std::string& path, bool typed);

    Scene& scene_;
    std::string name_;
    std::string file_;
    nlohmann::json document_;
    GameObject* root_ = nullptr;
    GameObject* pathRoot_ = nullptr;          // the root that paths being read start from
    std::vector<std::string> instanceStack_;  // templates being read inside one another
    std::deque<nlohmann::json> instances_;    // their documents; pending fields point into them
    SourceLookup lookup_;
    std::vector<Pending> pending_;
    std::vector<std::string> errors_;
};

}  // namespace Engine
