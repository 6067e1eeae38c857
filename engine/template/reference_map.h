#pragma once
// While a tree is copied: which copy stands for which original, so that references inside the
// copied tree can be pointed at the copies.

#include <unordered_map>

#include "engine/fwd.h"

namespace Engine {

class ReferenceMap {
public:
    void Add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

    // The copy of an original inside the copied tree; anything else (null included) unchanged.
    GameObject* Map(GameObject* object) const;
    Component* Map(Component* component) const;

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace Engine
