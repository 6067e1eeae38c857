#pragma once
// Registers a game enum for templates under its members' names (EnumNames).

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "engine/template/component_registry.h"

namespace Varnel {

template <class E>
void RegisterGameEnum(Engine::ComponentRegistry& registry) {
    std::vector<std::pair<std::string_view, E>> names;
    for (const auto& [member, name] : EnumNames<E>::entries) names.emplace_back(name, member);
    registry.RegisterEnum<E>(std::span<const std::pair<std::string_view, E>>(names));
}

}  // namespace Varnel
