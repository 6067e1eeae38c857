#include "base/base_components.h"

#include "base/booster_controller.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "engine/template/component_registry.h"

namespace Varnel {

void RegisterBaseComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<GameTouch>("GameTouch");
    registry.Register<IdleGroup>("IdleGroup");
    registry.Register<BoosterController>("BoosterController");
}

}  // namespace Varnel
