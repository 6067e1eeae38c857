/*
 * Turns the references written in a template into pointers: a path is walked down the children
 * from the root, while template and asset names are looked up in the library. On failure each
 * resolver returns null and fills error; on success error is left untouched.
 */
#include "engine/template/bind_context.h"

#include "engine/game_object.h"
#include "engine/template/template_library.h"

namespace Engine {

GameObject* ResolvePath(const BindContext& context, std::string_view path, std::string& error) {
    if (path == ".") return &context.root;
    GameObject* object = &context.root;
    std::string_view rest = path;
    // For "Services/Data" the first pass finds Services and leaves "Data" for the second. A child
    // that is not found makes object null and ends the walk; among equal names the first child
    // wins.
    while (object) {
        const size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        GameObject* found = nullptr;
        for (GameObject* child : object->Children()) {
            if (child->Name() == name) {
                found = child;
                break;
            }
        }
        object = found;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (!object) error = "no object at path '" + std::string(path) + "'";
    return object;
}

GameObject* ResolveTemplate(const BindContext& context, std::string_view name, std::string& error) {
    GameObject* found = context.library ? context.library->Find(name) : nullptr;
    if (!found) error = "no template named '" + std::string(name) + "'";
    return found;
}

void* ResolveAsset(const BindContext& context, std::string_view name, std::type_index type,
                   std::string& error) {
    void* found = context.library ? context.library->FindAsset(name, type) : nullptr;
    if (!found) error = "no asset of the field's type named '" + std::string(name) + "'";
    return found;
}

}  // namespace Engine
