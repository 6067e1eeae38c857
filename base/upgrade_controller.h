#pragma once
// A behaviour of the scene with nothing to do: it is placed and registered, and nothing calls it.

#include "core/game_behaviour.h"

namespace Varnel {

class UpgradeController : public GameBehaviour {};

}  // namespace Varnel
