/*
 * Ties each melee class to its fixed kind; note that AxeUnit answers Hammer.
 */
#include "battle/melee_units.h"

namespace Varnel {

Varnel::UnitType InfantryUnit::unitType() const {
    return Varnel::UnitType::Infantry;
}

Varnel::UnitType TankerUnit::unitType() const {
    return Varnel::UnitType::Tanker;
}

Varnel::UnitType AxeUnit::unitType() const {
    return Varnel::UnitType::Hammer;
}

}  // namespace Varnel
