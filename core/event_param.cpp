#include "core/event_param.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

namespace Varnel {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

}  // namespace

void EventValue::FailWrongType(const std::type_info& wanted) const {
    const std::string held = IsNull() ? "null" : TypeName(value_.type());
    Engine::FailCheck(
        fmt::format("EventParam slot holds {} but was read as {}", held, TypeName(wanted)),
        __FILE__, __LINE__);
}

}  // namespace Varnel
