#pragma once
// A tower: a structure that usually carries immortal archers.

#include "battle/base_enemy_buildding.h"

namespace Varnel {

class EnemyTower : public BaseEnemyBuildding {
public:
    int GoldDestroyReward() const override;  // goldDestroyEnemyTower
};

}  // namespace Varnel
