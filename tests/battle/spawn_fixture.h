#pragma once
// The battle scene with a spawn controller registered and woken over a small catalogue: the
// pooled projectile templates, an impact effect, a gold label and one soldier template per kind
// and side. The controller is not on the bus: tests call its handler as the bus would.

#include "battle/spawn_controller.h"
#include "config/template_config.h"
#include "config/unit_template_config.h"
#include "engine/ui/label.h"
#include "tests/battle/projectile_fixture.h"

namespace Testing {

class SpawnTest : public ProjectileTest {
protected:
    SpawnTest();

    // Pooled instances of the template that wait in its pool.
    int FreeCount(const Engine::GameObject& templateObject);

    Varnel::TemplateConfig templates;
    Varnel::UnitTemplateConfig allyTemplates;
    Varnel::UnitTemplateConfig enemyTemplates;
    Engine::GameObject* impactTemplate = nullptr;
    Engine::Label* goldTemplate = nullptr;
    Varnel::SpawnController* spawn = nullptr;
};

}  // namespace Testing
