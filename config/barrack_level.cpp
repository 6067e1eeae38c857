/*
 * Ties the four column names of a barrack page to the members of a level row, in a static table
 * built once, so the returned span stays valid.
 */
#include "config/barrack_level.h"

#include <vector>

template <>
std::span<const VarnelModules::FieldBinding<Varnel::BarrackLevel>>
VarnelModules::RowFields<Varnel::BarrackLevel>() {
    using Varnel::BarrackLevel;
    static const std::vector<FieldBinding<BarrackLevel>> fields = {
        Bind<BarrackLevel>("upgradeCost", &BarrackLevel::upgradeCost),
        Bind<BarrackLevel>("upgradeTime", &BarrackLevel::upgradeTime),
        Bind<BarrackLevel>("squadSize", &BarrackLevel::squadSize),
        Bind<BarrackLevel>("trainTime", &BarrackLevel::trainTime),
    };
    return fields;
}
