#include "services/services_components.h"

#include "engine/template/component_registry.h"
#include "services/controller/services_controller.h"

namespace Varnel {

void RegisterServicesComponents() {
    Engine::ComponentRegistry::Instance().Register<ServicesController>("ServicesController");
}

}  // namespace Varnel
