#pragma once
// What one tap on a unit upgrade button buys and sends, shared by the barrack's unit tab and the
// unit cards: the price table of the x10 mode (entry i is what buying i + 1 levels at once costs
// from a price level on) and the upgrade event.

#include <array>

#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

inline constexpr int MAX_LEVELS_AT_ONCE = 10;

using UpgradeCostTable = std::array<int, MAX_LEVELS_AT_ONCE>;

struct UnitUpgradeOrder {
    int levels = 1;  // 1..10
    int cost = 0;    // gold for those levels
};

// Entry i: the sum of UnitConfig::UpgradeCost(level + k) for k = 0..i.
void FillUpgradeCosts(UpgradeCostTable& costs, int level);
// The most levels `gold` buys, ten at most. Only for gold that buys at least one level.
UnitUpgradeOrder TotalLevelsCanUpgrade(const UpgradeCostTable& costs, int gold);
// "GamePlay.UNIT_UPGRADE" for the kind: the ally controller checks the gold and levels it up.
void RaiseUnitUpgrade(Engine::Component* sender, UnitType kind, UnitUpgradeOrder order);

}  // namespace Varnel
