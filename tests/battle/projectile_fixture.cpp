/*
 * Builds the three projectile templates and supplies the helpers that projectile tests use to
 * fire, step and inspect. The constructor registers the component types, then makes each template
 * from an inactive object. Fire in the header clones one through Take and lists it through Enter,
 * after which Step and Listed work on the group's lists.
 */
#include "tests/battle/projectile_fixture.h"

#include <algorithm>

#include "battle/battle_components.h"
#include "battle/projectile_arrow.h"
#include "battle/projectile_bullet.h"
#include "battle/projectile_cannon_ball.h"
#include "core/core_components.h"
#include "core/template_helper.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/trail_renderer.h"
#include "engine/template/engine_components.h"

namespace Testing {

namespace {

template <class T>
Engine::GameObject& MakeTemplate(Engine::GameObject& object) {
    // The mesh and trail are attached and pointed to before SetUpTemplate, so the template is
    // complete when it is handed over.
    T& projectile = object.AddComponent<T>();
    projectile.m_Mesh = &object.AddComponent<Engine::MeshRenderer>();
    projectile.m_Trail = &object.AddComponent<Engine::TrailRenderer>();
    Varnel::TemplateHelper::SetUpTemplate(&object);
    return object;
}

}  // namespace

ProjectileTest::ProjectileTest() {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBattleComponents();
    arrowTemplate = &MakeTemplate<Varnel::ProjectileArrow>(MakeInactive("Arrow"));
    bulletTemplate = &MakeTemplate<Varnel::ProjectileBullet>(MakeInactive("Bullet"));
    ballTemplate = &MakeTemplate<Varnel::ProjectileCannonBall>(MakeInactive("CannonBall"));
}

void ProjectileTest::Step(float deltaTime) {
    // An update may take a component out of the list, which would break a loop over the list
    // itself.
    const std::vector<Varnel::BaseComponent*> snapshot = group->listBaseControl;
    for (Varnel::BaseComponent* component : snapshot) component->OnUpdate(deltaTime);
}

// Sums the three lists, so 0 means the projectile has left them all, and a double entry in one
// raises the total.
int ProjectileTest::Listed(const Varnel::BaseProjectile& projectile) const {
    const auto count = [&](const auto& list) {
        return static_cast<int>(std::count(list.begin(), list.end(), &projectile));
    };
    return count(group->listProjectile) + count(group->listBaseControl) + count(group->listSpawn);
}

std::vector<Varnel::EventParam> ProjectileTest::Raised(std::string_view name) const {
    std::vector<Varnel::EventParam> found;
    for (const RaisedEvent& event : listener->raised) {
        if (event.name == name) found.push_back(event.param);
    }
    return found;
}

Engine::GameObject& ProjectileTest::Take(Engine::GameObject& templateObject) {
    return *Varnel::TemplateHelper::Clone(&templateObject);
}

void ProjectileTest::Enter(Varnel::BaseProjectile& projectile) {
    group->AddProjectile(&projectile);
}

}  // namespace Testing
