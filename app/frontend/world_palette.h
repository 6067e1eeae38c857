#pragma once
// The world's shared colours: the two teams and the six soldier kinds.

#include <glm/vec4.hpp>

#include "core/game_types.h"

namespace Frontend {

glm::vec4 TeamColor(Varnel::UnitTeam team);  // ally blue, enemy red, anyone else grey
glm::vec4 KindColor(Varnel::UnitType kind);  // as the kind's portrait; grey for None

}  // namespace Frontend
