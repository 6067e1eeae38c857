/*
 * Turns a soldier's index into an offset along the squad's own right and forward axes.
 */
#include "battle/skirmish_squad.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace Varnel {

glm::vec3 SkirmishSquad::SlotOffset(int index) const {
    const int perRow = std::max(columns, 1);
    const int row = index / perRow;
    // With 6 soldiers in 4 columns, index 5 is in row 1 with inRow 2, half a spacing right.
    const int inRow = std::min(perRow, count - row * perRow);
    const float across = (static_cast<float>(index % perRow) - (inRow - 1) * 0.5f) * spacing;
    const float back = -static_cast<float>(row) * spacing;
    const Engine::Transform& place = GetTransform();
    return place.Right() * across + place.Forward() * back;
}

}  // namespace Varnel
