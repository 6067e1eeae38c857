#pragma once
// The description of one soldier to create, sent boxed with "GamePlay.SPAWN_UNIT" by the
// barracks and turned into a soldier by the spawn controller.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/game_types.h"

namespace Varnel {

struct UnitSpawnData {
    UnitTeam team;
    UnitType type;
    int level;
    int milestone;       // of the barrack that trains it
    glm::vec3 spawnPos;  // where it is created
    glm::vec3 rallyPos;  // where it walks to first
    int rallyIndex;      // its place in the squad
    glm::quat rot;       // its facing while waiting
    bool isImmortal;     // stands on a structure
    int lane;

    UnitSpawnData(UnitTeam team, UnitType type, int level, int milestone, glm::vec3 spawnPos,
                  glm::vec3 rallyPos, int rallyIndex, glm::quat rot, bool isImmortal, int lane)
        : team(team),
          type(type),
          level(level),
          milestone(milestone),
          spawnPos(spawnPos),
          rallyPos(rallyPos),
          rallyIndex(rallyIndex),
          rot(rot),
          isImmortal(isImmortal),
          lane(lane) {}
};

}  // namespace Varnel
