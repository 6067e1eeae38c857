#pragma once
// A game scene for the level flow: the event controller with the game controller, the ally
// controller, the interface listener and the level-end ads, the battlefield group (stage parent,
// coins), the interface, idle and decoration groups, and a recorder of every event. The stage
// catalogue holds one small test stage (lane 1 and 2 towers, a gate, the castle on lane 0 last)
// with an enemy-building balance row and a coin table that always drops. The scene starts switched
// off, so a test sets the records before the first level starts.

#include <string>
#include <vector>

#include "base/decorate_group.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/base_enemy_buildding.h"
#include "battle/game_controller.h"
#include "battle/game_play_group.h"
#include "battle/group_effect_sprite.h"
#include "config/template_config.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/memory_stored_settings.h"
#include "engine/template/template_library.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/scene_fixture.h"
#include "ui/screen_in_game.h"
#include "ui/ui_group.h"

namespace Varnel {
class ServicesController;
}

namespace Testing {

class EventRecorder : public Varnel::GameBehaviour,
                      public Varnel::IController,
                      public Varnel::IEventListener {
public:
    std::vector<std::string> names;  // every event, in order
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam&) override {
        names.emplace_back(gameEvent);
    }
    int Count(std::string_view name) const;
};

class LevelTest : public SceneTest {
protected:
    // Milestones of the test stage, in order: a lane-1 tower; a lane-1 tower and a lane-2
    // tower; a gate of lane 1 with gateIndex 1; the castle of lane 0.
    static constexpr int kMilestones = 4;
    static constexpr int kStructures = 5;
    static constexpr float kFrame = 1.0f / 60.0f;

    LevelTest();

    void StartScene();                // switches the scene on: the first level starts
    void RunSeconds(double seconds);  // whole 60 fps frames
    void StartAndPlay();              // StartScene, then frames until the level is played
    // The structure of the live stage with that buildingIndex.
    Varnel::BaseEnemyBuildding& Structure(int buildingIndex) const;
    Varnel::ServicesController& Services();  // set up on first use, before StartScene

    Engine::TemplateLibrary library{scene};
    Varnel::TemplateConfig templates;
    Engine::MemoryStoredSettings store;
    Varnel::Game* game = nullptr;
    Varnel::PlayerSecret* player = nullptr;
    Engine::GameObject* events = nullptr;
    Varnel::GameController* controller = nullptr;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::GameTouch* touch = nullptr;
    Varnel::GroupEffectSprite* sprite = nullptr;
    Varnel::UIGroup* ui = nullptr;
    Varnel::ScreenInGame* screen = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;  // the interface's
    Varnel::IdleGroup* idle = nullptr;
    Varnel::DecorateGroup* decorate = nullptr;
    EventRecorder* recorder = nullptr;

private:
    Varnel::ServicesController* services_ = nullptr;
};

}  // namespace Testing
