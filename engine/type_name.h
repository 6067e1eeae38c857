#pragma once
// Readable class names for messages.

#include <string>
#include <typeinfo>

namespace Engine {

std::string TypeName(const std::type_info& type);  // demangled; the raw name if that fails

}  // namespace Engine
