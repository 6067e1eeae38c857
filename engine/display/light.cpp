/*
 * Works from the current flags at each call, so no cached answer can go stale.
 */
#include "engine/display/light.h"

#include "engine/game_object.h"

namespace Engine {

bool Light::IsShining() const {
    return enabled && GetGameObject().ActiveInHierarchy();
}

}  // namespace Engine
