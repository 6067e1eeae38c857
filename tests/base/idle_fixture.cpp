/*
 * Assembles the scene for the idle tests and gives them ways to move it. The constructor builds
 * the objects under one root, sets the interface group's references by hand, and keeps pointers
 * for the tests to act on and read. Time then moves by whole frames, where the driver passes the
 * tick on, or by Ticks, which calls the idle group directly.
 */
#include "tests/base/idle_fixture.h"

#include <algorithm>

#include "core/event_controller.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/ui/label.h"
#include "tests/support/hud_fixture.h"
#include "ui/ui_controller.h"

namespace Testing {

int EventLog::Count(std::string_view name) const {
    return static_cast<int>(std::ranges::count(raised, name));
}

void IdleDriver::BehaviourUpdate(float deltaTime) {
    // Frames outside Playing pass no time to the idle group from here, so neither gold nor
    // countdowns advance through the driver.
    if (Game()->gameState == Varnel::GameState::Playing) Idle()->OnUpdate(deltaTime);
}

IdleTest::IdleTest() : player(*Varnel::Pool::Get<Varnel::PlayerSecret>()) {
    // The root stays inactive until the last statement, so the references set below are in place
    // before the scene goes active.
    Engine::GameObject& root = MakeInactive("Events");
    root.AddComponent<Varnel::EventController>();
    group = &Make("GamePlay", &root).AddComponent<Varnel::GamePlayGroup>();
    Engine::GameObject& interface = Make("UI", &root);
    ui = &interface.AddComponent<Varnel::UIGroup>();
    hud = &MakeHud(scene, interface);
    goldOffer = &MakeInactive("GoldOffer", &interface).AddComponent<Varnel::PopupBoosterGoldIdle>();
    unitLevelOffer =
        &MakeInactive("UnitLevelOffer", &interface).AddComponent<Varnel::PopupBoosterLevelUnit>();
    unitLevelTime = &MakeInactive("UnitLevelTime", &interface)
                         .AddComponent<Varnel::PopupTimeBoosterUnitLevel>();
    unitLevelTime->m_TxtTime =
        &Make("Time", &unitLevelTime->GetGameObject()).AddComponent<Engine::Label>();
    ui->screenInGame = hud;
    ui->popupBoosterGoldIdle = goldOffer;
    ui->popupBoosterLevelUnit = unitLevelOffer;
    ui->popupTimeBoosterLevelUnit = unitLevelTime;
    idle = &Make("Idle", &root).AddComponent<Varnel::IdleGroup>();
    booster = &Make("Booster", &root).AddComponent<Varnel::BoosterController>();
    events = &Make("EventLog", &root).AddComponent<EventLog>();
    Make("Driver", &root).AddComponent<IdleDriver>();
    Make("UIController", &root).AddComponent<Varnel::UIController>();
    root.SetActive(true);
}

void IdleTest::Raise(std::string_view gameEvent) {
    Varnel::EventController::RaiseEvent(gameEvent);
}

void IdleTest::Ticks(int count, float deltaTime) {
    // Goes around both the frame loop and the driver's Playing check.
    for (int i = 0; i < count; ++i) idle->OnUpdate(deltaTime);
}

}  // namespace Testing
