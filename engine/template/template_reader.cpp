/*
 * Turns one JSON document into a tree of scene objects and later fills in the fields of their
 * components. Build parses the text and BuildObject recurses through the nodes, applying names,
 * active flags and transforms at once but only queuing component fields in pending_. BuildInstance
 * reads another template's document into an object of the same tree, and Bind works through the
 * queue. Queued entries point into document_ and instances_, so the reader must live, with both
 * unchanged, from Build to Bind. A false result gives up the whole tree; a problem that can be
 * skipped goes to Error and reading continues.
 */
#include "engine/template/template_reader.h"

#include <algorithm>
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
    // "ui/hud" has its slash at index 2, so the text from index 3, "hud", is returned; a name
    // without a slash comes back whole.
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
    // Stored before any object is made, because the queued fields point into this member.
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
    pathRoot_ = &root;
    // The template's own name starts the stack, so an instance of itself is caught at the first
    // level.
    instanceStack_ = {name_};
    // On failure the queue is dropped together with the tree its components belong to, and root_
    // stays null, which makes Bind do nothing.
    if (!BuildObject(document_, root, "")) {
        scene_.Destroy(root);
        pending_.clear();
        return false;
    }
    root_ = &root;
    return true;
}

// The other template's tree is read into object as if written here; its own paths still start
// at its root. The node's name, active flag and rectangle fields are then laid over it.
bool TemplateReader::BuildInstance(const json& node, GameObject& object,
                                   const std::string& parentPath) {
    // Taken before the object is renamed below, so errors about this node show the name the node
    // gave, or the name the object was created with.
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    // A stray key is reported, but the instance is still built without it.
    for (const auto& [key, value] : node.items()) {
        if (key != "instance" && key != "name" && key != "active" && key != "rect") {
            Error(path,
                  "an instance takes only \"name\", \"active\" and \"rect\", not \"" + key + "\"");
        }
    }
    const json& instance = node["instance"];
    if (!instance.is_string()) {
        Error(path, "\"instance\" must be a template name");
        // True here and in the checks below leaves an object without the instance's content in the
        // tree, so one bad reference does not cost the whole template.
        return true;
    }
    const std::string name = instance.get<std::string>();
    // If "a" holds "b" and "b" holds "a", the stack is a, b when "a" comes up again, and it is
    // refused. The outermost template counts towards the depth, so with a limit of 8 at most seven
    // instances can be nested inside it.
    if (std::ranges::find(instanceStack_, name) != instanceStack_.end() ||
        static_cast<int>(instanceStack_.size()) >= kMaxInstanceDepth) {
        Error(path, "\"" + name + "\" would hold itself");
        return true;
    }
    const std::optional<std::string> text = lookup_ ? lookup_(name) : std::nullopt;
    if (!text) {
        Error(path, "instance: no template named \"" + name + "\"");
        return true;
    }
    JsonReadResult read = ParseJson(*text);
    if (!read.Ok() || !read.document.is_object()) {
        Error(path, "instance \"" + name + "\" is not a usable template");
        return true;
    }
    // Nested instances append to this deque while the document is still being read. A deque keeps
    // references to its elements valid when it grows at the end; a vector would not.
    const json& document = instances_.emplace_back(std::move(read.document));
    // The name passes through several hands: with {"instance": "ui/hud", "name": "Main"} the
    // object arrives as "Main", becomes "hud", may be renamed by the other document, and is set
    // back to "Main" below.
    object.SetName(LastSegment(name));
    GameObject* const outerRoot = pathRoot_;
    // Components queued during the nested build record this object as the start of their paths.
    // The outer root is put back before the node's own "rect" is handled, so that one is bound
    // against the outer tree.
    pathRoot_ = &object;
    instanceStack_.push_back(name);
    const bool built = BuildObject(document, object, parentPath);
    instanceStack_.pop_back();
    pathRoot_ = outerRoot;
    if (!built) return false;

    // A name that is not a string was already reported by BuildObject before it handed the node
    // over.
    if (const auto given = node.find("name"); given != node.end() && given->is_string()) {
        object.SetName(given->get<std::string>());
    }
    if (const auto active = node.find("active"); active != node.end()) {
        bool value = true;
        if (auto error = ReadBool(*active, value)) {
            Error(path, "\"active\": " + *error);
        } else {
            object.SetActive(value);
        }
    }
    if (const auto rect = node.find("rect"); rect != node.end()) {
        const ComponentType* type = ComponentRegistry::Instance().Find("RectTransform");
        if (!type || !rect->is_object()) {
            Error(path, "\"rect\" must be an object (with RectTransform registered)");
        } else if (Component* existing = object.GetComponent<RectTransform>()) {
            pending_.push_back({existing, type, &*rect, path, false, pathRoot_});
        } else {
            AddComponentOfType(*type, *rect, object, path, false);
        }
    }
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
    // Worked out after the name is read, so that errors show the object under its given name.
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    // Leaves before "active" is applied, because the other template may set its own flag;
    // BuildInstance applies the node's flag after that.
    if (node.contains("instance")) return BuildInstance(node, object, parentPath);
    if (const auto active = node.find("active"); active != node.end()) {
        bool value = true;
        if (auto error = ReadBool(*active, value)) {
            Error(path, "\"active\": " + *error);
        } else {
            object.SetActive(value);  // the root is a template asset: never active all the same
        }
    }
    // "components" and "children" are only recognised here and read below. A RectTransform from
    // "rect" is therefore already on the object when AddComponent checks for a second one.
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
            // The child is attached before its node is checked. If the node is broken, false
            // travels up to Build, which destroys the root.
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
    // Each key stands alone: a value is read into a local and applied only if the read succeeded,
    // so a bad "scale" leaves the scale as it was and does not affect "position".
    for (const auto& [key, value] : node.items()) {
        FieldError error;
        if (key == "position") {
            glm::vec3 position{0.0f};
            error = ReadFloats(value, &position[0], 3);
            if (!error) transform.SetLocalPosition(position);
        } else if (key == "rotation") {
            // The identity rotation; this glm constructor takes w first.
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

// Returns false only for an entry that is not an object or has no type string, which ends the
// whole Build. An entry that is well formed but cannot be used is reported and skipped.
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
    // Compares the C++ type, not the name in the file. The first RectTransform stays, and the
    // second entry is dropped with all its fields.
    if (type->Type() == typeid(RectTransform) && object.GetComponent<RectTransform>()) {
        Error(path, "RectTransform given twice (\"rect\" and a component)");
        return true;
    }
    AddComponentOfType(*type, entry, object, path, true);
    return true;
}

void TemplateReader::AddComponentOfType(const ComponentType& type, const json& fields,
                                        GameObject& object, const std::string& path, bool typed) {
    // The component joins the object now, but its fields wait for Bind. The address of fields is
    // kept, so callers must pass a node that lives inside document_ or instances_, not a temporary
    // copy.
    Component& component = object.AddComponent(type.Create(), type.FrameCalls());
    pending_.push_back({&component, &type, &fields, path, typed, pathRoot_});
}

void TemplateReader::Bind(const TemplateLibrary& library) {
    if (!root_) return;
    for (const Pending& pending : pending_) {
        // The root comes from the entry, not from the reader, so paths written inside an instance
        // start at that instance.
        const BindContext context{*pending.root, &library};
        for (const auto& [key, value] : pending.fields->items()) {
            // An entry of "components" names its type among its fields. A "rect" object does not,
            // so "type" there is looked up like any other key.
            if (pending.typed && key == "type") continue;
            const std::string where = pending.where;
            const std::string field = pending.type->Name() + "." + key;
            const FieldBinder* binder = pending.type->FindField(key);
            if (!binder) {
                Error(where, field + ": unknown field");
                // One bad field does not stop the rest: the remaining fields and components are
                // still read.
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
    // A second Bind finds nothing to do, so no field is read twice.
    pending_.clear();
}

}  // namespace Engine
