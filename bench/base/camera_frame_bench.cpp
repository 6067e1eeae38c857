// The camera dragged to and fro with the left button held while day and night flip every two
// seconds and the lights fade: the time and the heap allocations of such a frame.

#include <benchmark/benchmark.h>

#include "base/decorate_group.h"
#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "bench/support/frame_timing.h"
#include "config/color_config.h"
#include "config/game_config.h"
#include "core/controllers.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/camera.h"
#include "engine/check.h"
#include "engine/clock.h"
#include "engine/display/light.h"
#include "engine/frame_loop.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "ui/ui_group.h"

namespace {

// Wires a small scene by hand, then drives it through the real input path: the mouse is moved, the
// frame loop runs, and the touch component drags the camera.
void BM_CameraDragAndDayNight(benchmark::State& state) {
    Varnel::Pool::Clear();
    Varnel::Controllers::Clear();
    Varnel::Game* game = Varnel::Pool::Get<Varnel::Game>();
    game->gameState = Varnel::GameState::Playing;
    game->isHaveNightTheme = true;
    // Two seconds are 120 frames, the same length as one sweep of the mouse below.
    game->changeThemeTime = 2.0f;
    Varnel::ColorConfig colors;
    colors.nightMainLightColor = {0.3f, 0.4f, 0.7f, 1.0f};
    colors.nightFillingLightColor = {0.1f, 0.2f, 0.4f, 1.0f};
    // The config keeps a plain pointer to this local, which is why it is set back to null before
    // the function returns.
    Varnel::Pool::Get<Varnel::GameConfig>()->colorConfig = &colors;

    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::FrameLoop loop(scene);
    Engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.GetTransform().SetEulerAngles({55.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetPixelSize(1080, 1920);
    Engine::GameObject& battle = scene.CreateObject("GamePlay");
    auto& group = battle.AddComponent<Varnel::GamePlayGroup>();
    group.LocateGroup();
    auto& touch = battle.AddComponent<Varnel::GameTouch>();
    group.gameTouch = &touch;
    group.mainCamera = &camera;
    group.TranMainCam = &eye;
    scene.CreateObject("UI").AddComponent<Varnel::UIGroup>().LocateGroup();
    Engine::GameObject& lights = scene.CreateObject("Decorate");
    auto& decorate = lights.AddComponent<Varnel::DecorateGroup>();
    decorate.LocateGroup();
    decorate.m_MainLight = &scene.CreateObject("Main", &lights).AddComponent<Engine::Light>();
    decorate.m_FillingLight = &scene.CreateObject("Fill", &lights).AddComponent<Engine::Light>();
    // Called once both lights are assigned, so that the default theme has lights to act on.
    decorate.SetDefaultTheme();
    touch.SetConfig({{0.0f, 45.0f, -22.0f}, -9.0f, 9.0f, -47.5f, 42.5f});
    touch.isEnable = true;

    Engine::Input& input = scene.GetInput();
    input.SetMousePosition({540.0f, 960.0f});
    // Pressed once at the middle of the 1080 by 1920 screen and never released, so one single drag
    // lasts through warm-up and timing.
    input.PressMouse(Engine::MouseButton::Left);
    int frames = 0;
    const auto frame = [&] {
        // A triangle wave over 120 frames: x climbs by 8 from 300 to 780 at frame 60, then falls
        // to 308 at frame 119. Meanwhile y creeps from 960 to 1019.5 and jumps back when the count
        // wraps, so the camera is moved on both axes.
        const float sweep = static_cast<float>(frames++ % 120);
        const float x = sweep < 60.0f ? 300.0f + 8.0f * sweep : 780.0f - 8.0f * (sweep - 60.0f);
        input.SetMousePosition({x, 960.0f + 0.5f * sweep});
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
        // Called by hand with the same step as the clock has just made, so the lights and the
        // scene keep the same time.
        decorate.OnUpdate(1.0f / 60.0f);
    };
    // Warm: dragging, flips of the theme, and the scene's record of moves filled once (4096).
    for (int i = 0; i < 5000; ++i) frame();
    // If the mouse did not reach the camera, the benchmark would quietly time a still view.
    ENGINE_CHECK(group.isDragging, "the camera is dragged in the warm-up");
    Bench::TimeFrames(state, frame);
    // Done before colors goes out of scope, so that the shared config is not left pointing at a
    // dead local.
    Varnel::Pool::Get<Varnel::GameConfig>()->colorConfig = nullptr;
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
}
BENCHMARK(BM_CameraDragAndDayNight);

}  // namespace
