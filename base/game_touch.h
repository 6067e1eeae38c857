#pragma once
// Stand-in for the camera's touch controller, until the camera code replaces it: only the flags
// the battle reads and writes.

#include "engine/component.h"

namespace Varnel {

class GameTouch : public Engine::Behaviour {
public:
    bool isEnable = false;     // the player may drag and zoom the camera
    bool isMultiZoom = false;  // a two-finger zoom is under way
    bool isEnemyZoom = false;  // the camera is showing an enemy structure
    bool isZooming = false;    // a zoom tween is running
};

}  // namespace Varnel
