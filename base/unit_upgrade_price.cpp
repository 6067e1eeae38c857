/*
 * Separates choosing the level to charge for from looking up its price.
 */
#include "base/unit_upgrade_price.h"

#include "config/unit_config.h"
#include "data/game.h"
#include "data/player_secret.h"

namespace Varnel {

int UnitUpgradePriceLevel(const Game& game, PlayerSecret& player, UnitType type) {
    const int level = player.GetLevelUnit(type, true);
    // Level 7 with offset 2 is priced as 5, or as 7 under isResetAllNextLevel.
    return game.isResetAllNextLevel ? level : level - player.GetUnitLevelOffset(type);
}

int UnitUpgradePrice(const Game& game, PlayerSecret& player, UnitType type) {
    return UnitConfig::UpgradeCost(UnitUpgradePriceLevel(game, player, type));
}

}  // namespace Varnel
