#pragma once
// What the battlefield group asks of a projectile in flight.

#include "battle/base_component.h"

namespace Varnel {

class BaseProjectile : public BaseComponent {
public:
    virtual void DestroyTarget(int id) = 0;  // drops its target when that target has this ID

protected:
    BaseProjectile() = default;
    BaseProjectile(const BaseProjectile&) = default;
};

}  // namespace Varnel
