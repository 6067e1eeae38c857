#pragma once
// The interface as the game scene holds it, built from code: the event controller with the
// battlefield group (and its touch stand-in), the interface group with the HUD, the win and
// lose screens and two popups with close buttons, the Escape key, and the interface controller,
// which initialises and hides everything when the bus wakes.

#include <string>
#include <vector>

#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/game_play_group.h"
#include "core/event_param.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "tests/support/scene_fixture.h"
#include "ui/booster_popups.h"
#include "ui/info_popups.h"
#include "ui/screen_in_game.h"
#include "ui/screen_level_win.h"
#include "ui/ui_group.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Testing {

// An information popup of the group that also counts how often it was shown.
class CountingPopup : public Varnel::PopupInfoGold {
public:
    int showCalls = 0;

    void Show() override {
        ++showCalls;
        PopupInfoGold::Show();
    }
};

struct RaisedEvent {
    std::string name;
    Varnel::EventParam param;
};

class UiTest : public SceneTest {
protected:
    UiTest();

    void Raise(std::string_view gameEvent);
    std::vector<std::string> Reported(std::string_view name) const;  // position_name of each
    int Count(std::string_view name) const;  // analytics events of that name

    Varnel::Game& game;
    Varnel::PlayerSecret& player;
    Engine::GameObject* events = nullptr;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::GameTouch* touch = nullptr;
    Varnel::IdleGroup* idle = nullptr;
    Varnel::UIGroup* ui = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Varnel::ScreenInGame* hud = nullptr;
    Varnel::ScreenLevelWin* win = nullptr;
    Varnel::ScreenLevelLose* lose = nullptr;
    Varnel::PopupBoosterGoldIdle* lower = nullptr;  // first in hierarchy order
    CountingPopup* upper = nullptr;                 // last: drawn on top
    std::vector<std::string> raised;                // every event, in order
    std::vector<Varnel::EventParam> raisedParams;   // their payloads, at the same index
    std::vector<RaisedEvent> raisedEvents;          // the same with their values
};

}  // namespace Testing
