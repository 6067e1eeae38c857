#pragma once
// One idle-gold variant: what a new player starts with and what structures pay when they fall.

#include <span>

#include "config/field_binding.h"

namespace Varnel {

struct OnlineGoldConfig {
    int gold = 0;                     // gold of a new player and after an idle reset
    int goldIdleOnline = 0;           // idle gold per minute of a new player
    int minFreeGoldRV = 0;            // least gold of a rewarded free-gold offer
    int ratioGoldRV = 0;              // minutes of idle gold a rewarded offer gives
    int goldDestroyEnemyBarrack = 0;  // destroy rewards, added to the idle rate per minute
    int goldDestroyEnemyTower = 0;
    int goldDestroyEnemyGate = 0;
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::OnlineGoldConfig>>
VarnelModules::RowFields<Varnel::OnlineGoldConfig>();
