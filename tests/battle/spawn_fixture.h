#pragma once
// The battle scene with a spawn controller registered and woken over a small catalogue: the
// pooled projectile templates, an impact effect, a gold label, one soldier template of each
// kind and side (their own class, team and nothing else) and a balance variant whose rows are
// told apart by name. The controller is not on the bus: tests call its handler as the bus would.

#include <string>
#include <vector>

#include "battle/base_component.h"
#include "battle/i_building.h"
#include "battle/spawn_controller.h"
#include "config/template_config.h"
#include "config/unit_template_config.h"
#include "core/game_types.h"
#include "engine/ui/label.h"
#include "tests/battle/projectile_fixture.h"

namespace Testing {

// A building that keeps the soldiers it is handed.
class Building : public Varnel::BaseComponent, public Varnel::IBuilding {
public:
    std::vector<Varnel::BaseUnit*> added;
    void AddUnit(Varnel::BaseUnit* baseUnit) override { added.push_back(baseUnit); }
};

class SpawnTest : public ProjectileTest {
protected:
    SpawnTest();

    // Pooled instances of the template that wait in its pool.
    int FreeCount(const Engine::GameObject& templateObject);
    // The template the pooled instance was cloned from.
    Engine::GameObject* TemplateOf(const Engine::GameObject& instance);
    // The name of every row is "<table> <kind>", e.g. "enemyStage1 Archer"; soldiers on
    // structures are in "enemyOnTower" and "enemyOnTowerStage1".
    static std::string RowName(std::string_view table, Varnel::UnitType type);

    Varnel::TemplateConfig templates;
    Varnel::UnitTemplateConfig allyTemplates;
    Varnel::UnitTemplateConfig enemyTemplates;
    Engine::GameObject* impactTemplate = nullptr;
    Engine::Label* goldTemplate = nullptr;
    Varnel::SpawnController* spawn = nullptr;
};

}  // namespace Testing
