#pragma once
// The six soldier templates of one side (the ally instance holds Ally templates, the enemy
// instance Enemy ones). Templates of the template library, not owned; null when missing.

#include "config/base_config.h"
#include "engine/game_object.h"

namespace Varnel {

class UnitTemplateConfig : public BaseConfig {
public:
    Engine::GameObject* unitInfantryObj = nullptr;
    Engine::GameObject* unitArcherObj = nullptr;
    Engine::GameObject* unitTankerObj = nullptr;
    Engine::GameObject* unitCannonObj = nullptr;
    Engine::GameObject* unitHammerObj = nullptr;
    Engine::GameObject* unitSniperObj = nullptr;

    // A recycling pool for each of the six templates, in field order; a missing template logs
    // an error (TemplateHelper) and gets none.
    void SetUpTemplate() const;
};

}  // namespace Varnel
