/*
 * Reads the tower's destruction reward from the configuration, or 0 without one.
 */
#include "battle/enemy_tower.h"

#include "config/game_config.h"

namespace Varnel {

int EnemyTower::GoldDestroyReward() const {
    const GameConfig* config = Config();
    return config ? config->goldOnlineConfig.goldDestroyEnemyTower : 0;
}

}  // namespace Varnel
