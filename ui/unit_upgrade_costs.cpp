/*
 * Prices bulk unit upgrades with running totals and sends the chosen order as an event, taking no
 * gold itself.
 */
#include "ui/unit_upgrade_costs.h"

#include "config/unit_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/check.h"

namespace Varnel {

void FillUpgradeCosts(UpgradeCostTable& costs, int level) {
    int sum = 0;
    for (int i = 0; i < MAX_LEVELS_AT_ONCE; ++i) {
        // Single prices of 10, 12 and 14 give entries of 10, 22 and 36.
        sum += UnitConfig::UpgradeCost(level + i);
        costs[i] = sum;
    }
}

UnitUpgradeOrder TotalLevelsCanUpgrade(const UpgradeCostTable& costs, int gold) {
    for (int i = 0; i < MAX_LEVELS_AT_ONCE; ++i) {
        // With those entries 25 gold stops at i = 2: two levels for 22. Gold equal to an entry
        // buys it.
        if (gold < costs[i]) {
            ENGINE_CHECK(i > 0, "TotalLevelsCanUpgrade: the gold buys no level; check it first");
            return {i, costs[i - 1]};
        }
    }
    return {MAX_LEVELS_AT_ONCE, costs[MAX_LEVELS_AT_ONCE - 1]};
}

void RaiseUnitUpgrade(Engine::Component* sender, UnitType kind, UnitUpgradeOrder order) {
    Raise(GameEvents::UnitUpgrade{kind, order.cost, order.levels}, sender);
}

}  // namespace Varnel
