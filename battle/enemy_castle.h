#pragma once
// The castle at the last milestone: a gate whose fall wins the level. Tapping it shows no
// interstitial.

#include "battle/enemy_gate.h"

namespace Varnel {

class EnemyCastle : public EnemyGate {};

}  // namespace Varnel
