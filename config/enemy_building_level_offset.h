#pragma once
// One variant of the level offsets of enemy structures per milestone.

#include <span>
#include <vector>

#include "config/field_binding.h"

namespace Varnel {

struct EnemyBuildingLevelOffset {
    std::vector<int> listEnemyBuildingLevelOffset1;  // per milestone, stages of fewer than 6
    std::vector<int> listEnemyBuildingLevelOffset2;  // milestones 0..2 of stages of 6 or more
    int enemyBuildingLevelOffset = 0;                // per milestone beyond 2 on those stages

    // The offset of milestone `targetIndex` on a stage of `totalTarget` milestones. An index the
    // lists do not reach is bad content: it logs an error and gives 0.
    int LevelOffset(int totalTarget, int targetIndex) const;
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::EnemyBuildingLevelOffset>>
VarnelModules::RowFields<Varnel::EnemyBuildingLevelOffset>();
