#pragma once
// The level-ratio coin rule of one soldier kind: a fallen ally of level L pays
// baseCoin + L / ratioLevel.

#include <span>

#include "config/field_binding.h"
#include "core/game_types.h"

namespace Varnel {

struct AllyCoinVaro {
    UnitType type = UnitType::None;
    int baseCoin = 0;
    int ratioLevel = 0;  // levels per extra coin; at least 1
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::AllyCoinVaro>>
VarnelModules::RowFields<Varnel::AllyCoinVaro>();
