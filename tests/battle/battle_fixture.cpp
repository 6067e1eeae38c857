/*
 * Sets up a battle scene for tests and records what is raised in it. The constructor hangs the
 * stage, interface, idle group, projectiles and listener below the event root and switches that
 * root on last, when the tree is complete. Enlist then adds structures to the group, and the
 * listener notes each event as it arrives.
 */
#include "tests/battle/battle_fixture.h"
#include "tests/support/battle_events.h"

#include "core/event_controller.h"
#include "core/event_list.h"

namespace Testing {

void DeathListener::OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) {
    raised.push_back({std::string(gameEvent), param});
    if (forwardSpawns && gameEvent == Varnel::EventList::GamePlay::SPAWN_UNIT) {
        forwardSpawns->OnEventRaise(gameEvent, param);
    }
    if (gameEvent != Varnel::EventList::GamePlay::UNIT_DEAD) return;
    // p0 of a death event is its load flag, true when the death comes from loaded data.
    deaths.push_back({param.sender, param.p0.As<bool>()});
    if (bookDeaths) bookDeaths->OnUnitDead(param.SenderAs<Varnel::BaseDamageable>());
}

BattleTest::BattleTest() {
    const BattleEvents made = MakeBattleEvents(scene);
    Engine::GameObject& events = *made.events;
    Engine::GameObject& battle = *made.battle;
    group = made.group;
    touch = made.touch;
    stage = &Make("Stage", &battle).AddComponent<Varnel::StageComponent>();
    group->curStage = stage;
    ui = &Make("UI", &events).AddComponent<Varnel::UIGroup>();
    idle = &Make("Idle", &events).AddComponent<Varnel::IdleGroup>();
    projectiles = &Make("Projectiles", &events).AddComponent<Varnel::ProjectileController>();
    listener = &Make("Listener", &events).AddComponent<DeathListener>();
    events.SetActive(true);
}

Varnel::BaseDamageable& BattleTest::Enlist(const Placement& placement, Engine::GameObject* parent) {
    Structure& damageable = Place<Structure>(placement, parent);
    group->AddStructure(&damageable);
    return damageable;
}

}  // namespace Testing
