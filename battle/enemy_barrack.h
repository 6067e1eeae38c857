#pragma once
// An enemy barrack: trains enemy soldiers onto its rally slots until every slot is taken, and
// refills a slot whenever its soldier dies. Its soldiers wait there until their milestone is
// current.

#include "battle/base_enemy_buildding.h"

namespace Varnel {

class EnemyBarrack : public BaseEnemyBuildding {
public:
    static constexpr float TRAIN_TIME = 14.0f / 9.0f;  // seconds a soldier
    static constexpr float TRAIN_TIME_V7 = 5.0f;       // seconds a full squad, balance version 7
    static constexpr int SQUAD_V7 = 9;                 // trained at once with version 7

    Engine::GameObject* m_TransDirect = nullptr;  // its rotation faces new soldiers
    float m_TrainTime = 0.0f;                     // seconds a training cycle
    double m_TrainTimeCounter = 0.0;              // seconds, summed in double as the idle tick
    int m_SpawnNumber = 0;
    int m_SquadSize = 9;      // rally slots
    bool isFullSlot = false;  // every slot is taken

    bool IsFullIndex() const override;        // every rally index has been handed out once
    int GoldDestroyReward() const override;   // goldDestroyEnemyBarrack
    void OnResetAll() override;               // untrained, with the cycle of the balance version
    void OnUpdate(float deltaTime) override;  // the damage numbers, then the training cycle
    void CheckFullSlot() override;            // isFullSlot = IsFullSlot()

    // Up to count soldiers through "GamePlay.SPAWN_UNIT", each onto GetRallyIndex(); it stops
    // early rather than train onto a slot that is taken.
    void SpawnUnit(int count);
    // The next new index while the squad has not had them all; then the first free slot, or the
    // last one when none is free; always within [0, m_SquadSize - 1].
    int GetRallyIndex() const;
    bool IsFullSlot() const;  // IsFullIndex and the first m_SquadSize slots all taken

private:
    bool IsSlotTaken(int index) const;
};

}  // namespace Varnel
