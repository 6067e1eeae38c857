#include "tests/battle/spawn_fixture.h"

#include "battle/impact_effect.h"
#include "config/game_config.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "engine/scene.h"
#include "engine/template/template_pool.h"

namespace Testing {

SpawnTest::SpawnTest() {
    impactTemplate = &MakeInactive("Impact");
    impactTemplate->AddComponent<Varnel::ImpactEffect>();
    goldTemplate = &MakeInactive("GoldLabel").AddComponent<Engine::Label>();
    goldTemplate->color = {1.0f, 0.8f, 0.1f, 0.3f};
    templates.arrowObj = arrowTemplate;
    templates.bulletObj = bulletTemplate;
    templates.cannonBallObj = ballTemplate;
    templates.cannonImpactEffectObj = impactTemplate;
    templates.textGoldEffect = goldTemplate;

    Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    config->templateConfig = &templates;
    config->allyTemplate = &allyTemplates;
    config->enemyTemplate = &enemyTemplates;

    Engine::GameObject& battle = group->GetGameObject();
    group->groupAllyUnit = &Make("Allies", &battle);
    group->groupEnemyUnit = &Make("Enemies", &battle);
    group->groupProjectile = &Make("Projectiles", &battle);
    group->groupEffect = &Make("Effects", &battle);

    spawn = &Make("Spawn").AddComponent<Varnel::SpawnController>();
    spawn->LocateController();
    spawn->BehaviourAwake();
}

int SpawnTest::FreeCount(const Engine::GameObject& templateObject) {
    return scene.Templates().FreeCount(templateObject);
}

}  // namespace Testing
