#pragma once
// The battle scene with pooled arrow, bullet and cannon-ball templates (mesh and trail on each),
// fired as the spawn controller fires them, and the battle's update loop over listBaseControl.

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/base_projectile.h"
#include "core/game_types.h"
#include "tests/battle/battle_fixture.h"

namespace Testing {

struct Shot {
    Varnel::UnitType type = Varnel::UnitType::Archer;
    int damage = 30;
    float aoe = 0.0f;
    Varnel::UnitTeam team = Varnel::UnitTeam::Ally;
    glm::vec3 start{0.0f};
    Varnel::BaseDamageable* target = nullptr;
    glm::vec3 targetPos{0.0f};
};

class ProjectileTest : public BattleTest {
protected:
    ProjectileTest();

    // Taken from the template's pool, set up, then entered in the three lists.
    template <class T>
    T& Fire(Engine::GameObject& templateObject, const Shot& shot) {
        T& projectile = *Take(templateObject).GetComponent<T>();
        projectile.SetupConfig(shot.type, shot.damage, shot.aoe, shot.team, shot.start,
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f), shot.target, shot.targetPos);
        Enter(projectile);
        return projectile;
    }
    // One update of everything in listBaseControl, over a snapshot as the game controller runs.
    void Step(float deltaTime);
    // How often the projectile stands in listProjectile, listBaseControl and listSpawn together.
    int Listed(const Varnel::BaseProjectile& projectile) const;
    // The events of one name that the listener kept, in order.
    std::vector<Varnel::EventParam> Raised(std::string_view name) const;

    Engine::GameObject* arrowTemplate = nullptr;
    Engine::GameObject* bulletTemplate = nullptr;
    Engine::GameObject* ballTemplate = nullptr;

private:
    Engine::GameObject& Take(Engine::GameObject& templateObject);
    void Enter(Varnel::BaseProjectile& projectile);
};

}  // namespace Testing
