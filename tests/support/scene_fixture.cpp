/*
 * Drives a test scene frame by frame on a manual clock, so game time moves in steps the test
 * chooses. Process-wide game state is reset both before and after a test, so neither inherits from
 * the other. Mouse input is set first and then handed to the picking inside a frame.
 */
#include "tests/support/scene_fixture.h"

#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/picking.h"
#include "engine/random.h"

namespace Testing {

void ResetGameStatics() {
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
    Varnel::EventController::ResetStatics();
    // A fixed seed gives every test the same random sequence.
    Engine::Random::Shared().InitState(1);
}

SceneTest::SceneTest() {
    ResetGameStatics();
    Engine::Logger::Instance().SetClock(&clock);
}

SceneTest::~SceneTest() {
    // The logger outlives the fixture, so it must let go of the clock before that member is
    // destroyed.
    Engine::Logger::Instance().SetClock(nullptr);
    ResetGameStatics();
}

Engine::GameObject& SceneTest::MakeInactive(std::string_view name, Engine::GameObject* parent) {
    Engine::GameObject& object = scene.CreateObject(name, parent);
    object.SetActive(false);
    return object;
}

Engine::GameObject& SceneTest::Make(std::string_view name, Engine::GameObject* parent) {
    return scene.CreateObject(name, parent);
}

void SceneTest::RunFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        clock.Advance(seconds);
        loop.RunFrame();
    }
}

void SceneTest::TapWorld(const Engine::Camera& camera, Engine::Picking& picking, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    Engine::Input& input = scene.GetInput();
    input.SetMousePosition({screen.x, screen.y});
    input.PressMouse(Engine::MouseButton::Left);
    // Press and release get a frame each, so the picking sees them as two separate states.
    RoutedFrame(picking);
    input.ReleaseMouse(Engine::MouseButton::Left);
    RoutedFrame(picking);
}

void SceneTest::RoutedFrame(Engine::Picking& picking) {
    clock.Advance(1.0f / 60.0f);
    loop.RunFrame([&] { picking.Process(scene); });
}

}  // namespace Testing
