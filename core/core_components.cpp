#include "core/core_components.h"

#include "core/empty_controller.h"
#include "core/empty_group.h"
#include "core/event_controller.h"
#include "core/static_objects_container.h"
#include "engine/template/component_registry.h"

namespace Varnel {

void RegisterCoreComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<EventController>("EventController")
        .Field("m_IsDontDestroy", &EventController::m_IsDontDestroy);
    registry.Register<StaticObjectsContainer>("StaticObjectsContainer")
        .Field("staticControllersParent", &StaticObjectsContainer::staticControllersParent);
    registry.Register<EmptyController>("EmptyController");
    registry.Register<EmptyGroup>("EmptyGroup");
}

}  // namespace Varnel
