/*
 * Plays the same drag and wheel turn into two separate game sessions, once as window events
 * through the input mapper and once as script commands, and compares the camera at the end. The
 * window route is also checked against worked numbers, so an error shared by both routes would
 * still show. The sessions run one after the other because both are reached through the same pool.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "app/frontend/input_mapper.h"
#include "app/game_session.h"
#include "app/script_runner.h"
#include "app/sim_script.h"
#include "battle/game_play_group.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"
#include "engine/transform.h"
#include "tests/support/log_capture.h"

namespace {

struct CameraView {
    glm::vec3 position{0.0f};
    float size = 0.0f;
};

// Copies the values out, so the result stays usable after the session that owns the camera is
// gone.
CameraView ViewOfTheGame() {
    const Varnel::GamePlayGroup* gamePlay = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    return {gamePlay->TranMainCam->GetTransform().Position(),
            gamePlay->mainCamera->orthographicSize};
}

// SDL keeps motion and button data in different members of the event union, so the position has to
// go into the one that fits the type.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Wheel(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    return event;
}

// The shipped game in a 540 x 960 window on a 1080 x 1920 drawable, driven by the window's
// events; no window is opened.
CameraView DragAndWheelThroughTheWindow() {
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    GameSession session(clock, def);
    EXPECT_EQ(session.Load(), std::nullopt);
    // No intro flight, which would hold the camera far out while the drag comes.
    Varnel::Pool::Get<Varnel::Game>()->isHaveIntroOutTro = false;
    // The viewport gives a factor of 2 between window points and drawable pixels.
    Frontend::InputMapper mapper(session.GetScene().GetInput());
    mapper.SetViewport({540, 960}, {1080, 1920});
    Frontend::AppRequests requests;
    // Events are applied before the frame runs, so they are part of that frame's input.
    const auto frame = [&](std::vector<SDL_Event> events) {
        for (const SDL_Event& event : events) mapper.Apply(event, false, requests);
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    };
    for (int i = 0; i < 180; ++i) frame({});
    frame({Mouse(SDL_MOUSEMOTION, 270, 480), Mouse(SDL_MOUSEBUTTONDOWN, 270, 480)});
    // Eight steps of 5 window points move the pointer from y 480 to 440, which is 80 drawable
    // pixels. Window y grows downwards, so this drag goes up.
    for (int step = 1; step <= 8; ++step) frame({Mouse(SDL_MOUSEMOTION, 270, 480 - 5 * step)});
    frame({Mouse(SDL_MOUSEBUTTONUP, 270, 440)});
    frame({Wheel(3)});
    return ViewOfTheGame();
}

CameraView TheSameByScript() {
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    ScriptRunner runner(clock, def, "camera.siege");
    EXPECT_EQ(runner.Load(), std::nullopt);
    // The script uses drawable pixels from the lower left: the window's (270, 480) is (540, 960),
    // and y 440 becomes 1920 - 880 = 1040. The 180 frames of waiting and the 8 drag steps match
    // the other route.
    const ParsedScript script = ParseScript(
        "game isHaveIntroOutTro=false\nwait 180\ndrag 540 960 540 1040 8\nwheel 3\n", "camera");
    EXPECT_EQ(script.error, "");
    const Engine::QuitSignals signals;
    EXPECT_EQ(runner.Run(script.commands, signals), std::nullopt);
    // Read before Quit, while the session is still in place.
    const CameraView view = ViewOfTheGame();
    runner.Quit();
    return view;
}

TEST(CameraMouseTest, ALeftDragPansAndTheWheelZoomsAsTheScriptDoes) {
    Testing::LogCapture log;
    const CameraView window = DragAndWheelThroughTheWindow();
    // 80 drawable pixels up at 0.003 per pixel and unit of the size 40, along the ground
    // share of the view's forward (cos 55 degrees): the view goes back 5.51 units.
    EXPECT_NEAR(window.position.z, -22.0f - 80.0f * 0.573576f * 0.003f * 40.0f, 1e-3f);
    EXPECT_EQ(window.position.x, 0.0f);
    EXPECT_NEAR(window.size, 28.0f, 1e-4f) << "three notches of 0.1 from the zoom level 0.5";
    const CameraView script = TheSameByScript();
    // Compared exactly, without a tolerance: both routes have to feed the camera the same input in
    // the same steps.
    EXPECT_EQ(window.position, script.position);
    EXPECT_EQ(window.size, script.size);
}

}  // namespace
