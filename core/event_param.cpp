/*
 * Reports a slot read as the wrong type, naming both the held and the wanted type.
 */
#include "core/event_param.h"

#include <fmt/format.h>

#include "engine/type_name.h"

namespace Varnel {

void EventValue::FailWrongType(const std::type_info& wanted) const {
    // An empty slot has no ops_, so the null test must come before the type is read through it.
    const std::string held = IsNull() ? "null" : Engine::TypeName(*ops_->type);
    Engine::FailCheck(
        fmt::format("EventParam slot holds {} but was read as {}", held, Engine::TypeName(wanted)),
        __FILE__, __LINE__);
}

}  // namespace Varnel
