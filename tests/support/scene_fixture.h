#pragma once
// A small live scene on a manual clock, with the game's registries and the event controller's
// instance cleared around each test, and the log captured.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "tests/support/log_capture.h"

namespace Engine {
class Camera;
class Picking;
}  // namespace Engine

namespace Testing {

void ResetGameStatics();  // registries, event controller instance, shared random seed

class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    // An object that starts switched off, so that a tree can be built before its Awake calls.
    Engine::GameObject& MakeInactive(std::string_view name, Engine::GameObject* parent = nullptr);
    Engine::GameObject& Make(std::string_view name, Engine::GameObject* parent = nullptr);
    void RunFrames(int count, float seconds = 1.0f / 60.0f);
    // A press and a release of the mouse at the screen point of world, each routed through the
    // picking and followed by a frame, as a player's tap reaches the battlefield.
    void TapWorld(const Engine::Camera& camera, Engine::Picking& picking, glm::vec3 world);
    // One frame of 1/60 s whose input is routed through the picking, as the game runs it.
    void RoutedFrame(Engine::Picking& picking);

    LogCapture log;
    Engine::ManualClock clock;
    Engine::Scene scene{clock};
    Engine::FrameLoop loop{scene};
};

}  // namespace Testing
