#pragma once
// One squad of a skirmish building: soldiers of one side, kind and level, set out in rows around
// their object (which also gives their facing) and sent to rows around their rally point.

#include <glm/vec3.hpp>

#include "core/game_types.h"
#include "engine/component.h"

namespace Varnel {

class SkirmishSquad : public Engine::Component {
public:
    UnitTeam unitTeam = UnitTeam::Ally;
    UnitType unitType = UnitType::Infantry;
    int count = 1;
    int level = 1;
    int lane = 0;                // 0: every lane
    glm::vec3 rallyPoint{0.0f};  // world position of the squad's centre once it has gathered
    float spacing = 1.2f;        // world units between neighbours
    int columns = 4;             // soldiers a row

    // The place of soldier `index` relative to the centre: rows across the facing, filling
    // backwards from the front row, each row centred.
    glm::vec3 SlotOffset(int index) const;
};

}  // namespace Varnel
