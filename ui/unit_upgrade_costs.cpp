#include "ui/unit_upgrade_costs.h"

#include "config/unit_config.h"
#include "engine/check.h"

namespace Varnel {

void FillUpgradeCosts(UpgradeCostTable& costs, int level) {
    int sum = 0;
    for (int i = 0; i < MAX_LEVELS_AT_ONCE; ++i) {
        sum += UnitConfig::UpgradeCost(level + i);
        costs[i] = sum;
    }
}

AffordableLevels TotalLevelsCanUpgrade(const UpgradeCostTable& costs, int gold) {
    for (int i = 0; i < MAX_LEVELS_AT_ONCE; ++i) {
        if (gold < costs[i]) {
            ENGINE_CHECK(i > 0, "TotalLevelsCanUpgrade: the gold buys no level; check it first");
            return {i - 1, costs[i - 1]};
        }
    }
    return {MAX_LEVELS_AT_ONCE - 1, costs[MAX_LEVELS_AT_ONCE - 1]};
}

}  // namespace Varnel
