/*
 * Copies object trees in two passes. CopyObject walks each tree from the root down, building
 * objects and components and noting each original with its copy in one ReferenceMap;
 * CloneSwitchedOff then uses the finished map to redirect references. Roots stay inactive
 * throughout, and Instantiate afterwards gives its root the original's own flag.
 */
#include "engine/template/instantiate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/check.h"
#include "engine/scene.h"
#include "engine/template/component_registry.h"
#include "engine/template/reference_map.h"

namespace Engine {

namespace {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with std::free. The returned
    // std::string is built before that happens.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

struct CopiedComponent {
    const ComponentType* type;
    Component* copy;
};

GameObject& CopyObject(const GameObject& original, GameObject* parent, ReferenceMap& map,
                       std::vector<CopiedComponent>& copied) {
    Scene& scene = original.GetScene();
    GameObject& copy = scene.CreateObject(original.Name(), parent);
    // Switched off before anything is added: nothing below it is woken while it is built.
    copy.SetActive(false);
    Transform& transform = copy.GetTransform();
    transform.SetLocalPosition(original.GetTransform().LocalPosition());
    transform.SetLocalRotation(original.GetTransform().LocalRotation());
    transform.SetLocalScale(original.GetTransform().LocalScale());
    map.Add(original, copy);

    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : original.Components()) {
        const Component& source = *component;
        // typeid of a reference gives the object's actual class, so the lookup is for that class
        // and not for Component.
        const ComponentType* type = registry.Find(typeid(source));
        ENGINE_CHECK(type, "register " + ClassName(typeid(source)) +
                               " with ComponentRegistry before cloning an object that has it");
        Component& added = copy.AddComponent(type->Copy(*component), type->FrameCalls());
        map.Add(*component, added);
        copied.push_back({type, &added});
    }
    // a copy placed inside its own original must not be copied again
    const std::vector<const GameObject*> children(original.Children().begin(),
                                                  original.Children().end());
    for (const GameObject* child : children) {
        GameObject& childCopy = CopyObject(*child, &copy, map, copied);
        // A child that was off stays off, so the copy keeps each child's own flag.
        if (child->ActiveSelf()) childCopy.SetActive(true);  // its parent is still off
    }
    return copy;
}

}  // namespace

std::vector<GameObject*> CloneSwitchedOff(std::span<const GameObject* const> originals,
                                          GameObject* parent) {
    ReferenceMap map;
    std::vector<CopiedComponent> copied;
    std::vector<GameObject*> roots;
    roots.reserve(originals.size());
    for (const GameObject* original : originals) {
        ENGINE_CHECK(original, "CloneSwitchedOff of a null object");
        roots.push_back(&CopyObject(*original, parent, map, copied));
    }
    // Runs after all trees are built because a reference may lead to something copied later: with
    // A and B cloned together, a component in A pointing at B needs B's copy in the map.
    for (const auto& [type, copy] : copied) type->RemapReferences(*copy, map);
    return roots;
}

GameObject& CloneSwitchedOff(const GameObject& original, GameObject* parent) {
    // One original gives one root, so front() has an element to return.
    const GameObject* originals[] = {&original};
    return *CloneSwitchedOff(originals, parent).front();
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = CloneSwitchedOff(original, parent);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace Engine
