#pragma once
// A soldier that shoots: its hit raises "GamePlay.RANGER_UNIT_SHOOT" while the target is within
// its attack range, and the spawn controller makes the projectile that does the damage.

#include "battle/base_unit.h"

namespace Varnel {

class BaseRangerUnit : public BaseUnit {
public:
    int RandomAttack() const override;  // always 1
    // Takes the target's position again; a target out of range is not shot at.
    void PerformAttack() override;

    virtual void Shoot();  // "GamePlay.RANGER_UNIT_SHOOT", this soldier the sender

protected:
    float RangeShrinkMin() const override { return 0.85f; }

    BaseRangerUnit() = default;
    BaseRangerUnit(const BaseRangerUnit&) = default;
};

}  // namespace Varnel
