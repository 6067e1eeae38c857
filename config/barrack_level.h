#pragma once
// One row of a barrack page: the values of one barrack level, which the content loader spreads
// into the arrays of a BarrackConfig.

#include <span>

#include "config/field_binding.h"

namespace Varnel {

struct BarrackLevel {
    int upgradeCost = 0;
    float upgradeTime = 0.0f;
    int squadSize = 0;
    float trainTime = 0.0f;
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::BarrackLevel>>
VarnelModules::RowFields<Varnel::BarrackLevel>();
