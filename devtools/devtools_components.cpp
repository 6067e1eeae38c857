/*
 * Ties the name strings that templates use to the component types, and binds two of the panel's
 * members to field names so that templates can set them.
 */
#include "devtools/devtools_components.h"

#include "devtools/cheat_code.h"
#include "devtools/cheat_code_controller.h"
#include "engine/template/component_registry.h"

namespace VarnelModules {

void RegisterDevtoolsComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<CheatCode>("CheatCode")
        .Field("positionActivate", &CheatCode::positionActivate)
        .Field("topOffset", &CheatCode::topOffset);
    registry.Register<Varnel::CheatCodeController>("CheatCodeController");
}

}  // namespace VarnelModules
