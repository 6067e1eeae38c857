#pragma once
// The price table of the x10 mode, shared by the barrack's unit tab and the unit cards: entry i
// is what buying i + 1 levels at once costs from a price level on.

#include <array>

namespace Varnel {

inline constexpr int MAX_LEVELS_AT_ONCE = 10;

using UpgradeCostTable = std::array<int, MAX_LEVELS_AT_ONCE>;

struct AffordableLevels {
    int extraLevels = 0;  // levels beyond the first: 0..9
    int cost = 0;         // gold for extraLevels + 1 levels
};

// Entry i: the sum of UnitConfig::UpgradeCost(level + k) for k = 0..i.
void FillUpgradeCosts(UpgradeCostTable& costs, int level);
// The most levels `gold` buys, ten at most. Only for gold that buys at least one level.
AffordableLevels TotalLevelsCanUpgrade(const UpgradeCostTable& costs, int gold);

}  // namespace Varnel
