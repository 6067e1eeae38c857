#include "battle/battle_components.h"

#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "battle/impact_effect.h"
#include "battle/projectile_arrow.h"
#include "battle/projectile_bullet.h"
#include "battle/projectile_cannon_ball.h"
#include "battle/projectile_controller.h"
#include "battle/spawn_controller.h"
#include "battle/stage_component.h"
#include "battle/test_controller.h"
#include "engine/camera.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/particle_effect.h"
#include "engine/display/trail_renderer.h"
#include "engine/template/component_registry.h"

namespace Varnel {

namespace {

template <class T>
void RegisterProjectile(Engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("m_Trail", &BaseProjectile::m_Trail)
        .Field("m_Mesh", &BaseProjectile::m_Mesh);
}

}  // namespace

void RegisterBattleComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<GamePlayGroup>("GamePlayGroup")
        .Field("mainCamera", &GamePlayGroup::mainCamera)
        .Field("TranMainCam", &GamePlayGroup::TranMainCam)
        .Field("transStage", &GamePlayGroup::transStage)
        .Field("groupAllyUnit", &GamePlayGroup::groupAllyUnit)
        .Field("groupEnemyUnit", &GamePlayGroup::groupEnemyUnit)
        .Field("groupProjectile", &GamePlayGroup::groupProjectile)
        .Field("groupEffect", &GamePlayGroup::groupEffect)
        .Field("gameTouch", &GamePlayGroup::gameTouch)
        .Field("psIntro", &GamePlayGroup::psIntro);
    registry.Register<StageComponent>("StageComponent");
    RegisterProjectile<ProjectileArrow>(registry, "ProjectileArrow");
    RegisterProjectile<ProjectileBullet>(registry, "ProjectileBullet");
    RegisterProjectile<ProjectileCannonBall>(registry, "ProjectileCannonBall");
    registry.Register<ProjectileController>("ProjectileController")
        .Field("cannonBallEase", &ProjectileController::cannonBallEase);
    registry.Register<ImpactEffect>("ImpactEffect").Field("m_PsEffect", &ImpactEffect::m_PsEffect);
    registry.Register<SpawnController>("SpawnController");
    registry.Register<TestController>("TestController")
        .Field("totalIterate", &TestController::totalIterate)
        .Field("allyHp", &TestController::allyHp)
        .Field("enemyDamage", &TestController::enemyDamage)
        .Field("minAttackPercent", &TestController::minAttackPercent)
        .Field("maxAttackPercent", &TestController::maxAttackPercent)
        .Field("attackEase", &TestController::attackEase)
        .Field("m_HitDealToGate", &TestController::m_HitDealToGate);
}

}  // namespace Varnel
