/*
 * Turns a team or a soldier kind into a fixed, fully opaque colour through one switch each;
 * neither function reads or keeps state.
 */
#include "app/frontend/world_palette.h"

namespace Frontend {

glm::vec4 TeamColor(Varnel::UnitTeam team) {
    switch (team) {
        case Varnel::UnitTeam::Ally:
            return {0.2f, 0.42f, 0.88f, 1.0f};
        case Varnel::UnitTeam::Enemy:
            return {0.8f, 0.18f, 0.15f, 1.0f};
        case Varnel::UnitTeam::None:
            break;
    }
    // None breaks out of the switch to reach this line, as does a value cast from outside the
    // enumerators, so the function still returns a colour.
    return {0.55f, 0.5f, 0.45f, 1.0f};
}

glm::vec4 KindColor(Varnel::UnitType kind) {
    switch (kind) {
        case Varnel::UnitType::Infantry:
            return {0.29f, 0.5f, 0.84f, 1.0f};
        case Varnel::UnitType::Archer:
            return {0.25f, 0.68f, 0.35f, 1.0f};
        case Varnel::UnitType::Tanker:
            return {0.54f, 0.42f, 0.82f, 1.0f};
        case Varnel::UnitType::Cannon:
            return {0.33f, 0.36f, 0.4f, 1.0f};
        case Varnel::UnitType::Hammer:
            return {0.84f, 0.5f, 0.25f, 1.0f};
        case Varnel::UnitType::Sniper:
            return {0.18f, 0.6f, 0.63f, 1.0f};
        case Varnel::UnitType::None:
            break;
    }
    return {0.6f, 0.6f, 0.6f, 1.0f};
}

}  // namespace Frontend
