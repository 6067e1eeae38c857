/*
 * Registers DataController in the shared component registry, with templateLibrary as a field that
 * templates can set by name.
 */
#include "data/data_components.h"

#include "data/data_controller.h"
#include "engine/template/component_registry.h"
#include "engine/template/template_library.h"

namespace Varnel {

void RegisterDataComponents() {
    Engine::ComponentRegistry::Instance()
        .Register<DataController>("DataController")
        .Field("templateLibrary", &DataController::templateLibrary);
}

}  // namespace Varnel
