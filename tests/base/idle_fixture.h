#pragma once
// An idle scene: the event controller with the battlefield group, the interface group (HUD and
// booster popups, all hidden by the interface controller), the idle group, the booster controller,
// a listener that keeps every event, and a driver that runs the idle tick each frame while the
// level is played, as the game controller does.

#include <string>
#include <string_view>
#include <vector>

#include "base/booster_controller.h"
#include "base/idle_group.h"
#include "battle/game_play_group.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "data/player_secret.h"
#include "tests/support/scene_fixture.h"
#include "ui/booster_popups.h"
#include "ui/screen_in_game.h"
#include "ui/ui_group.h"

namespace Testing {

class EventLog : public Varnel::GameBehaviour,
                 public Varnel::IController,
                 public Varnel::IEventListener {
public:
    std::vector<std::string> raised;  // every event, in order
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam&) override {
        raised.emplace_back(gameEvent);
    }
    int Count(std::string_view name) const;
};

class IdleDriver : public Varnel::GameBehaviour,
                   public Varnel::IController,
                   public Varnel::IEventUpdate {
public:
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void BehaviourUpdate(float deltaTime) override;
};

class IdleTest : public SceneTest {
protected:
    IdleTest();

    void Raise(std::string_view gameEvent);  // through the event controller, as the game does
    void Ticks(int count, float deltaTime = 1.0f / 60.0f);  // direct idle updates, no frames

    Varnel::PlayerSecret& player;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::UIGroup* ui = nullptr;
    Varnel::ScreenInGame* hud = nullptr;
    Varnel::PopupBoosterGoldIdle* goldOffer = nullptr;
    Varnel::PopupBoosterLevelUnit* unitLevelOffer = nullptr;
    Varnel::PopupTimeBoosterUnitLevel* unitLevelTime = nullptr;
    Varnel::IdleGroup* idle = nullptr;
    Varnel::BoosterController* booster = nullptr;
    EventLog* events = nullptr;
};

}  // namespace Testing
