/*
 * Trains soldiers in timed cycles, raising a spawn event for each instead of creating it here.
 * OnUpdate runs the timer and calls SpawnUnit, which tests IsFullSlot and takes a rally index
 * before each soldier. Both answers come from unitCount and listSlot, which nothing here writes,
 * so a batch relies on the event's handling to update them between two soldiers. isFullSlot is a
 * stored answer that halts the timer until CheckFullSlot or a reset renews it.
 */
#include "battle/enemy_barrack.h"

#include <algorithm>

#include "config/game_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/unit_spawn_data.h"
#include "data/game.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Varnel {

namespace {

constexpr int kBalanceVersionNine = 7;

bool IsVersionNine(const Game* game) {
    return game && game->balanceVersion == kBalanceVersionNine;
}

}  // namespace

bool EnemyBarrack::IsFullIndex() const {
    return unitCount >= m_SquadSize;
}

int EnemyBarrack::GoldDestroyReward() const {
    const GameConfig* config = Config();
    return config ? config->goldOnlineConfig.goldDestroyEnemyBarrack : 0;
}

void EnemyBarrack::OnResetAll() {
    BaseEnemyBuildding::OnResetAll();
    m_TrainTimeCounter = 0.0;
    isFullSlot = false;
    m_TrainTime = IsVersionNine(Game()) ? TRAIN_TIME_V7 : TRAIN_TIME;
}

void EnemyBarrack::OnUpdate(float deltaTime) {
    BaseEnemyBuildding::OnUpdate(deltaTime);
    // The counter stands still meanwhile, so training later resumes from where it stopped and
    // doesn't catch up.
    if (!IsALive() || isDestroyed || isFullSlot) return;
    m_TrainTimeCounter += static_cast<double>(deltaTime);
    if (m_TrainTimeCounter < m_TrainTime) return;
    // The overshoot is dropped: with a 5 s cycle, a 12 s frame still trains one batch, not two.
    m_TrainTimeCounter = 0.0;
    SpawnUnit(IsVersionNine(Game()) ? SQUAD_V7 : 1);
}

void EnemyBarrack::CheckFullSlot() {
    isFullSlot = IsFullSlot();
}

void EnemyBarrack::SpawnUnit(int count) {
    const Varnel::Game* game = Game();
    const UnitType kind =
        game && game->isAddMoreEnemyBarrackType ? unitSpawnType : UnitType::Infantry;
    const glm::quat facing =
        m_TransDirect ? m_TransDirect->GetTransform().Rotation() : CurrentQuaternion();
    for (int i = 0; i < count; ++i) {
        // Nine a cycle would otherwise overwrite the last slot and lose its soldier.
        if (IsFullSlot()) return;
        const int rallyIndex = GetRallyIndex();
        Engine::GameObject* rallyPoint = rallyIndex < static_cast<int>(m_RallyPoints.size())
                                             ? m_RallyPoints[rallyIndex]
                                             : nullptr;
        const glm::vec3 rallyPos =
            rallyPoint ? rallyPoint->GetTransform().Position() : CurrentWorldPos();
        const UnitSpawnData data(unitTeam, kind, level, milestone, CurrentWorldPos(), rallyPos,
                                 rallyIndex, facing, false, laneAttack);
        Raise(GameEvents::SpawnUnit{data}, this);
    }
}

int EnemyBarrack::GetRallyIndex() const {
    const int last = std::max(m_SquadSize - 1, 0);
    // With 9 slots, unitCount 4 gives index 4; at 9 or more, the lowest free slot is searched for.
    if (!IsFullIndex()) return std::clamp(unitCount, 0, last);
    for (int i = 0; i < m_SquadSize; ++i) {
        if (!IsSlotTaken(i)) return i;
    }
    return last;
}

bool EnemyBarrack::IsFullSlot() const {
    if (!IsFullIndex()) return false;
    for (int i = 0; i < m_SquadSize; ++i) {
        if (!IsSlotTaken(i)) return false;
    }
    return true;
}

bool EnemyBarrack::IsSlotTaken(int index) const {
    // An index past the end of listSlot counts as free, so a short list keeps the barrack from
    // being full.
    return index >= 0 && index < static_cast<int>(listSlot.size()) && listSlot[index];
}

}  // namespace Varnel
