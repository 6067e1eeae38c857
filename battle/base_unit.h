#pragma once
// What the battlefield group asks of a soldier. The soldiers' own behaviour builds on it.

#include "battle/base_damageable.h"
#include "core/game_types.h"

namespace Varnel {

class BaseUnit : public BaseDamageable {
public:
    UnitType unitType = UnitType::None;

    virtual void DestroyTarget(int id) = 0;       // drops its target when that target has this ID
    virtual void SetLevelUnit(int newLevel) = 0;  // level, damage, full hit points and look

protected:
    BaseUnit() = default;
    BaseUnit(const BaseUnit&) = default;
};

}  // namespace Varnel
