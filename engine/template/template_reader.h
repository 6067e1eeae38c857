#pragma once
// Reads one template file into a template asset, in two steps: Build makes the whole tree of
// objects and components; Bind then reads the component fields, when every template that a
// reference may name exists. Errors name the file and the object; each is logged once.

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
    TemplateReader(Scene& scene, std::string name, std::string file);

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
    };

    bool BuildObject(const nlohmann::json& node, GameObject& object, const std::string& path);
    void ReadTransform(const nlohmann::json& node, GameObject& object, const std::string& path);
    bool AddComponent(const nlohmann::json& entry, GameObject& object, const std::string& path);
    void AddComponentOfType(const ComponentType& type, const nlohmann::json& fields,
                            GameObject& object, const std::string& path, bool typed);

    Scene& scene_;
    std::string name_;
    std::string file_;
    nlohmann::json document_;
    GameObject* root_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::string> errors_;
};

}  // namespace Engine
