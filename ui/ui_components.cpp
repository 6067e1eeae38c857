#include "ui/ui_components.h"

#include "engine/template/component_registry.h"
#include "ui/ui_group.h"

namespace Varnel {

void RegisterUiComponents() {
    Engine::ComponentRegistry::Instance().Register<UIGroup>("UIGroup");
}

}  // namespace Varnel
