#pragma once
// What the next level of an ally unit kind costs, as the barrack and headquarters cards quote
// it: the unit table's price at the kind's saved level, less the levels the balance version
// grants for free (unless every level resets at the next stage).

#include "core/game_types.h"

namespace Varnel {

class Game;
class PlayerSecret;

int UnitUpgradePriceLevel(const Game& game, PlayerSecret& player, UnitType type);
int UnitUpgradePrice(const Game& game, PlayerSecret& player, UnitType type);

}  // namespace Varnel
