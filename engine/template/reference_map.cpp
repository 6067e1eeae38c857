/*
 * Swaps an original's address for its copy's; find, unlike operator[], adds nothing on a miss and
 * works in const methods.
 */
#include "engine/template/reference_map.h"

namespace Engine {

GameObject* ReferenceMap::Map(GameObject* object) const {
    const auto it = objects_.find(object);
    return it == objects_.end() ? object : it->second;
}

Component* ReferenceMap::Map(Component* component) const {
    const auto it = components_.find(component);
    return it == components_.end() ? component : it->second;
}

}  // namespace Engine
