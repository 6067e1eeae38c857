#pragma once
// A gate of the enemy's wall: the camera zooms to its own zoom point.

#include "battle/base_enemy_buildding.h"

namespace Varnel {

class EnemyGate : public BaseEnemyBuildding {
public:
    Engine::GameObject* m_ZoomPoint = nullptr;

    glm::vec3 ZoomPos() const override;      // world position of the zoom point
    int GoldDestroyReward() const override;  // goldDestroyEnemyGate
};

}  // namespace Varnel
