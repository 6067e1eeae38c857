/*
 * Builds the switched-off top of a battle scene and works out where a touch zoom ends; ZoomTarget
 * finds the group through the pool, not through the returned struct.
 */
#include "tests/support/battle_events.h"

#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Testing {

BattleEvents MakeBattleEvents(Engine::Scene& scene) {
    BattleEvents made;
    made.events = &scene.CreateObject("Events");
    made.events->SetActive(false);
    made.events->AddComponent<Varnel::EventController>();
    made.battle = &scene.CreateObject("GamePlay", made.events);
    made.group = &made.battle->AddComponent<Varnel::GamePlayGroup>();
    made.touch = &made.battle->AddComponent<Varnel::GameTouch>();
    // The group gets its touch controller by hand here, since both are built in code.
    made.group->gameTouch = made.touch;
    return made;
}

glm::vec3 ZoomTarget(const Varnel::GameTouch& touch) {
    const Varnel::GamePlayGroup* group = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    const Engine::GameObject* eye = group ? group->TranMainCam : nullptr;
    const glm::vec3 forward = eye ? eye->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    // The offset is added, so it points backwards only while ZOOM_DISTANCE is negative.
    return touch.m_ZoomPos + Varnel::GameTouch::ZOOM_DISTANCE * forward;
}

}  // namespace Testing
