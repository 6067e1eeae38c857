#include "battle/battle_components.h"

#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "engine/camera.h"
#include "engine/display/particle_effect.h"
#include "engine/template/component_registry.h"

namespace Varnel {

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
}

}  // namespace Varnel
