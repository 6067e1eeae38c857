#pragma once
// What the battlefield group asks of an enemy barrack.

#include "battle/base_damageable.h"

namespace Varnel {

class BaseUnit;

class EnemyBarrack : public BaseDamageable {
public:
    virtual void RemoveUnit(BaseUnit* unit) = 0;  // frees the rally slot of a fallen soldier

protected:
    EnemyBarrack() = default;
    EnemyBarrack(const EnemyBarrack&) = default;
};

}  // namespace Varnel
