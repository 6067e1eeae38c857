#pragma once
// The per-level table of one barrack kind. Index L holds the squad and training time at
// barrack level L and the cost and duration of the step from L to L + 1 (index 0: the build).

#include <string>
#include <vector>

#include "config/barrack_level.h"
#include "core/game_types.h"

namespace Varnel {

struct BarrackConfig {
    UnitType unitType = UnitType::None;  // the kind trained
    std::vector<int> upgradeCost;        // gold
    std::vector<float> upgradeTime;      // seconds
    std::vector<int> squadSize;          // soldiers per squad
    std::vector<float> trainTime;        // seconds per soldier
    std::string spriteBarrack;           // picture name of the kind's barrack

    int maxIndex() const { return static_cast<int>(squadSize.size()) - 1; }  // highest level
    int maxSquadSize() const { return squadSize.empty() ? 0 : squadSize.back(); }

    // The values a barrack of `level` reads: index `level` clamped to [0, maxIndex], so a level
    // beyond the table reads its last row. All zero for an empty table.
    BarrackLevel LevelAt(int level) const;
    // False at the highest level and above: the barrack has no further step to buy there.
    bool CanUpgrade(int level) const { return level < maxIndex(); }
};

}  // namespace Varnel
