/*
 * Gives a gate its camera target, falling back to the base structure's when no zoom point is set,
 * and its configured gold reward.
 */
#include "battle/enemy_gate.h"

#include "config/game_config.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Varnel {

glm::vec3 EnemyGate::ZoomPos() const {
    return m_ZoomPoint ? m_ZoomPoint->GetTransform().Position() : BaseEnemyBuildding::ZoomPos();
}

int EnemyGate::GoldDestroyReward() const {
    const GameConfig* config = Config();
    return config ? config->goldOnlineConfig.goldDestroyEnemyGate : 0;
}

}  // namespace Varnel
