#include "engine/template/template_reader.h"

#include <utility>

#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/template/bind_context.h"
#include "engine/template/component_registry.h"
#include "engine/template/field_codec.h"
#include "engine/template/template_library.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

using nlohmann::json;

std::string LastSegment(std::string_view name) {
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

TemplateReader::TemplateReader(Scene& scene, std::string name, std::string file)
    : scene_(scene), name_(std::move(name)), file_(std::move(file)) {}

void TemplateReader::Error(std::string_view where, std::string_view what) {
    std::string line = file_ + ": ";
    if (!where.empty()) line += std::string(where) + ": ";
    line += what;
    Debug::LogError(line);
    errors_.push_back(std::move(line));
}

bool TemplateReader::Build(std::string_view text) {
    JsonReadResult read = ParseJson(text);
    if (!read.Ok()) {
        Error(read.path, read.error);
        return false;
    }
    document_ = std::move(read.document);
    if (!document_.is_object()) {
        Error("", "a template is one object, the root of its tree");
        return false;
    }
    GameObject& root = scene_.CreateObject(LastSegment(name_));
    root.MarkTemplateAsset();
    // Off and on again: the flag takes effect as a template asset, which is never active.
    root.SetActive(false);
    root.SetActive(true);
    if (!BuildObject(document_, root, "")) {
        scene_.Destroy(root);
        pending_.clear();
        return false;
    }
    root_ = &root;
    return true;
}

bool TemplateReader::BuildObject(const json& node, GameObject& object,
                                 const std::string& parentPath) {
    if (!node.is_object()) {
        Error(parentPath, "an object of the tree is not a JSON object");
        return false;
    }
    if (const auto name = node.find("name"); name != node.end()) {
        if (name->is_string()) {
            object.SetName(name->get<std::string>());
        } else {
            Error(parentPath, "\"name\" must be a string");
        }
    }
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    if (const auto active = node.find("active"); active != node.end()) {
        bool value = true;
        if (auto error = ReadBool(*active, value)) {
            Error(path, "\"active\": " + *error);
        } else {
            object.SetActive(value);  // the root is a template asset: never active all the same
        }
    }
    for (const auto& [key, value] : node.items()) {
        if (key == "name" || key == "active") continue;
        if (key == "transform") {
            ReadTransform(value, object, path);
        } else if (key == "rect") {
            const ComponentType* rect = ComponentRegistry::Instance().Find("RectTransform");
            if (!rect) {
                Error(path, "\"rect\" needs RectTransform registered (RegisterEngineComponents)");
            } else if (!value.is_object()) {
                Error(path, "\"rect\" must be an object");
            } else {
                AddComponentOfType(*rect, value, object, path, false);
            }
        } else if (key != "components" && key != "children") {
            Error(path, "unknown key \"" + key + "\"");
        }
    }
    if (const auto components = node.find("components"); components != node.end()) {
        if (!components->is_array()) {
            Error(path, "\"components\" must be a list");
            return false;
        }
        for (const json& entry : *components) {
            if (!AddComponent(entry, object, path)) return false;
        }
    }
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            Error(path, "\"children\" must be a list");
            return false;
        }
        for (const json& child : *children) {
            GameObject& childObject = scene_.CreateObject("GameObject", &object);
            if (!BuildObject(child, childObject, path)) return false;
        }
    }
    return true;
}

void TemplateReader::ReadTransform(const json& node, GameObject& object, const std::string& path) {
    if (!node.is_object()) {
        Error(path, "\"transform\" must be an object");
        return;
    }
    Transform& transform = object.GetTransform();
    for (const auto& [key, value] : node.items()) {
        FieldError error;
        if (key == "position") {
            glm::vec3 position{0.0f};
            error = ReadFloats(value, &position[0], 3);
            if (!error) transform.SetLocalPosition(position);
        } else if (key == "rotation") {
            glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
            error = ReadRotation(value, rotation);
            if (!error) transform.SetLocalRotation(rotation);
        } else if (key == "scale") {
            glm::vec3 scale{1.0f};
            error = ReadFloats(value, &scale[0], 3);
            if (!error) transform.SetLocalScale(scale);
        } else {
            error = "unknown key";
        }
        if (error) Error(path, "transform." + key + ": " + *error);
    }
}

bool TemplateReader::AddComponent(const json& entry, GameObject& object, const std::string& path) {
    if (!entry.is_object()) {
        Error(path, "a component entry is not a JSON object");
        return false;
    }
    const auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) {
        Error(path, "a component entry has no \"type\" string");
        return false;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    const ComponentType* type = ComponentRegistry::Instance().Find(name);
    if (!type) {
        Error(path, name + ": unknown component type");
        return true;  // the rest of the template is still usable
    }
    if (type->Type() == typeid(RectTransform) && object.GetComponent<RectTransform>()) {
        Error(path, "RectTransform given twice (\"rect\" and a component)");
        return true;
    }
    AddComponentOfType(*type, entry, object, path, true);
    return true;
}

void TemplateReader::AddComponentOfType(const ComponentType& type, const json& fields,
                                        GameObject& object, const std::string& path, bool typed) {
    Component& component = object.AddComponent(type.Create(), type.FrameCalls());
    pending_.push_back({&component, &type, &fields, path, typed});
}

void TemplateReader::Bind(const TemplateLibrary& library) {
    if (!root_) return;
    const BindContext context{*root_, &library};
    for (const Pending& pending : pending_) {
        for (const auto& [key, value] : pending.fields->items()) {
            if (pending.typed && key == "type") continue;
            const std::string where = pending.where;
            const std::string field = pending.type->Name() + "." + key;
            const FieldBinder* binder = pending.type->FindField(key);
            if (!binder) {
                Error(where, field + ": unknown field");
                continue;
            }
            // A binder that meets a value of a shape it does not expect must not end the game.
            try {
                if (auto error = binder->read(*pending.component, value, context))
                    Error(where, field + ": " + *error);
            } catch (const json::exception& error) {
                Error(where, field + ": " + JsonErrorText(error));
            }
        }
    }
    pending_.clear();
}

}  // namespace Engine
