/*
 * Enters itself in Controllers and reports its object's own active flag.
 */
#include "battle/level_controller.h"

#include "core/controllers.h"
#include "engine/game_object.h"

namespace Varnel {

void LevelController::LocateController() {
    Controllers::Add(this);
}

bool LevelController::IsActive() {
    return GetGameObject().ActiveSelf();
}

}  // namespace Varnel
