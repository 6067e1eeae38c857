#pragma once
// The three hand-to-hand kinds. They differ in their balance rows and templates; the Hammer's
// area kills also knock the fallen back.

#include "battle/base_melee_unit.h"

namespace Varnel {

class InfantryUnit : public BaseMeleeUnit {
public:
    Varnel::UnitType unitType() const override;  // Infantry
};

class TankerUnit : public BaseMeleeUnit {
public:
    Varnel::UnitType unitType() const override;  // Tanker
};

class AxeUnit : public BaseMeleeUnit {
public:
    Varnel::UnitType unitType() const override;  // Hammer
};

}  // namespace Varnel
