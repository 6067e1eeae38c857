/*
 * Gives SingleCreateIfNotExist its default key, the class name, when no custom name is passed.
 */
#include "core/base_behaviour.h"

#include "engine/type_name.h"

namespace Varnel {

std::string FullClassName(const std::type_info& type) {
    return Engine::TypeName(type);
}

}  // namespace Varnel
