#pragma once
// What a field needs to resolve a reference while a template is read: the template's root for
// paths, and the library for other templates and named assets.

#include <string>
#include <string_view>
#include <typeindex>

#include "engine/fwd.h"

namespace Engine {

class TemplateLibrary;

struct BindContext {
    GameObject& root;                          // paths start here
    const TemplateLibrary* library = nullptr;  // none: template and asset references fail
};

// Each returns null and says why in `error` when the reference cannot be resolved.
// A path names children from the root, "Services/Data"; "." is the root itself.
GameObject* ResolvePath(const BindContext& context, std::string_view path, std::string& error);
GameObject* ResolveTemplate(const BindContext& context, std::string_view name, std::string& error);
void* ResolveAsset(const BindContext& context, std::string_view name, std::type_index type,
                   std::string& error);

}  // namespace Engine
