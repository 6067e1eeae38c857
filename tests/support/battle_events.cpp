#include "tests/support/battle_events.h"

#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "core/event_controller.h"
#include "engine/scene.h"

namespace Testing {

BattleEvents MakeBattleEvents(Engine::Scene& scene) {
    BattleEvents made;
    made.events = &scene.CreateObject("Events");
    made.events->SetActive(false);
    made.events->AddComponent<Varnel::EventController>();
    made.battle = &scene.CreateObject("GamePlay", made.events);
    made.group = &made.battle->AddComponent<Varnel::GamePlayGroup>();
    made.touch = &made.battle->AddComponent<Varnel::GameTouch>();
    made.group->gameTouch = made.touch;
    return made;
}

}  // namespace Testing
