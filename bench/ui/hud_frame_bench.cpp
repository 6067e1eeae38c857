// The HUD of the shipped content while a level is played and nothing else happens: idle gold
// paid every second, both boosters counting down on the HUD, the interface laid out each frame.
// The time of such a frame and its heap allocations (none is the goal).

#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "base/idle_group.h"
#include "bench/support/frame_timing.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_interfaces.h"
#include "core/event_list.h"
#include "core/game_behaviour.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/template/instantiate.h"
#include "engine/template/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_transform.h"
#include "ui/screen_in_game.h"
#include "ui/ui_controller.h"
#include "ui/ui_group.h"

namespace {

// The idle tick of each frame, as the game controller runs it while a level is played.
class IdleTicker : public Varnel::GameBehaviour,
                   public Varnel::IController,
                   public Varnel::IEventUpdate {
public:
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void BehaviourUpdate(float deltaTime) override { Idle()->OnUpdate(deltaTime); }
};

void BM_HudWithIdleTicks(benchmark::State& state) {
    Varnel::Pool::Clear();
    Varnel::Controllers::Clear();
    Varnel::EventController::ResetStatics();
    RegisterGameComponents();
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::FrameLoop loop(scene);
    Engine::TemplateLibrary library(scene);
    library.LoadDirectory(Engine::DefaultContentDir() / "templates");
    const Engine::GameObject* hudTemplate = library.Find("ui/hud");
    ENGINE_CHECK(hudTemplate, "the shipped content must have the HUD template");

    Varnel::Game& game = *Varnel::Pool::Get<Varnel::Game>();
    game.isHaveSetting = game.isBoosterIdleGold = game.isBoosterUnitLevel = true;
    game.isHaveProgressReward = true;
    Varnel::Pool::Get<Varnel::PlayerSecret>()->goldIdleOnline = 600;

    Engine::GameObject& events = scene.CreateObject("Events");
    events.SetActive(false);
    events.AddComponent<Varnel::EventController>();
    Engine::GameObject& canvas = scene.CreateObject("UI", &events);
    canvas.AddComponent<Engine::RectTransform>().sizeDelta = {1080.0f, 1920.0f};
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::CanvasScaler>();
    auto& ui = canvas.AddComponent<Varnel::UIGroup>();
    ui.screenInGame =
        Engine::Instantiate(*hudTemplate, &canvas).GetComponent<Varnel::ScreenInGame>();
    auto& idle = scene.CreateObject("Idle", &events).AddComponent<Varnel::IdleGroup>();
    scene.CreateObject("UIController", &events).AddComponent<Varnel::UIController>();
    scene.CreateObject("Ticker", &events).AddComponent<IdleTicker>();
    events.SetActive(true);
    Varnel::EventController::RaiseEvent(Varnel::EventList::GamePlay::NEW_GAME);
    idle.UpdateGoldIdel();
    idle.SetBoosterGold(true);
    idle.SetBoosterUnitLevel(true);
    // Longer than any run of the loop: a booster's end is a change of state, not a steady frame.
    idle.m_CooldownBoosterGold = idle.m_CooldownBoosterUnitLevel = 10'000'000;

    const glm::vec2 screen{1080.0f, 1920.0f};
    auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        Engine::UpdateInterfaceLayout(scene, screen);
        loop.RunFrame();
    };
    for (int i = 0; i < 120; ++i) frame();  // past the first refreshes
    Bench::TimeFrames(state, frame);
}
BENCHMARK(BM_HudWithIdleTicks);

}  // namespace
