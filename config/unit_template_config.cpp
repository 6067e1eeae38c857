/*
 * Passes the six soldier templates to TemplateHelper one by one, nulls included, so that it can
 * report the missing ones.
 */
#include "config/unit_template_config.h"

#include "core/template_helper.h"

namespace Varnel {

void UnitTemplateConfig::SetUpTemplate() const {
    for (Engine::GameObject* unit : {unitInfantryObj, unitArcherObj, unitTankerObj, unitCannonObj,
                                     unitHammerObj, unitSniperObj})
        TemplateHelper::SetUpTemplate(unit);
}

}  // namespace Varnel
