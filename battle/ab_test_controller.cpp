/*
 * Has the game controller choose the settings' variants when this object wakes; the controller
 * must already be in Controllers by then, or an error is logged and nothing is applied.
 */
#include "battle/ab_test_controller.h"

#include "battle/game_controller.h"
#include "core/controllers.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Varnel {

void ABTestController::LocateController() {
    Controllers::Add(this);
}

bool ABTestController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void ABTestController::BehaviourAwake() {
    GameController* game = Controllers::Get<GameController>();
    if (!game) {
        Engine::Debug::LogError("ABTestController: no GameController to apply the versions");
        return;
    }
    game->SetABConfig();
}

}  // namespace Varnel
