/*
 * Reads the current flags at each call, so no visibility state needs refreshing.
 */
#include "engine/display/renderer.h"

#include "engine/game_object.h"

namespace Engine {

bool Renderer::IsVisible() const {
    return enabled && GetGameObject().ActiveInHierarchy();
}

}  // namespace Engine
