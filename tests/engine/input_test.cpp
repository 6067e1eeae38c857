/*
 * Feeds mouse, key, scroll and touch events into a scene's input and checks what a reader sees in
 * that frame and the following ones. Presses and releases leave edges that last one frame, while
 * the held state stays until the release. The left mouse button also appears as a single touch,
 * unless that is switched off or real touches are set.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

using Engine::MouseButton;
using Engine::TouchPhase;

// Reads the input during Update, as behaviours do.
class Reader : public Engine::Behaviour {
public:
    // These keep what the last Update saw. Tests need them because the edges are already cleared
    // when RunFrames returns.
    bool down = false, held = false, up = false;
    int touches = 0;
    void Update() override {
        const Engine::Input& input = GetScene().GetInput();
        down = input.GetMouseButtonDown(MouseButton::Left);
        held = input.GetMouseButton(MouseButton::Left);
        up = input.GetMouseButtonUp(MouseButton::Left);
        touches = input.TouchCount();
    }
};

class InputTest : public Testing::SceneTest {
protected:
    Engine::Input& input = scene.GetInput();
    Reader& reader = scene.CreateObject("reader").AddComponent<Reader>();
};

TEST_F(InputTest, EdgesLastOneFrameStateLastsUntilReleased) {
    input.PressMouse(MouseButton::Left);
    RunFrames(1);
    EXPECT_TRUE(reader.down && reader.held && !reader.up);
    RunFrames(1);
    EXPECT_TRUE(!reader.down && reader.held && !reader.up);
    input.ReleaseMouse(MouseButton::Left);
    RunFrames(1);
    EXPECT_TRUE(!reader.down && !reader.held && reader.up);
    RunFrames(1);
    EXPECT_TRUE(!reader.down && !reader.held && !reader.up);
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    input.PressMouse(MouseButton::Left);
    // The release must not wipe the press: both edges stay for the frame, though the button no
    // longer counts as held.
    input.ReleaseMouse(MouseButton::Left);
    RunFrames(1);
    EXPECT_TRUE(reader.down && !reader.held && reader.up);
    EXPECT_EQ(reader.touches, 1) << "the tap is seen as a touch in its frame";
}

TEST_F(InputTest, ReleaseWithoutPressIsNoEdge) {
    input.ReleaseMouse(MouseButton::Left);
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
    input.ReleaseKey(Engine::KeyCode::A);
    EXPECT_FALSE(input.GetKeyUp(Engine::KeyCode::A));
}

TEST_F(InputTest, MouseIsOneTouchOnTheDesktop) {
    input.SetMousePosition({100, 200});
    EXPECT_EQ(input.TouchCount(), 0);
    input.PressMouse(MouseButton::Left);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));
    // Calling BeginFrame directly moves the input on by one frame without running the scene, so
    // the touch can be read between events.
    input.BeginFrame();
    input.SetMousePosition({110, 205});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position at the last frame: (110 - 100, 205 - 200) = (10, 5).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 5));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.ReleaseMouse(MouseButton::Left);
    // An ended touch stays readable until the next BeginFrame, so its end can be noticed.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    input.SetMouseAsTouch(false);
    input.PressMouse(MouseButton::Left);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, RealTouchesTakeOverFromTheMouse) {
    input.PressMouse(MouseButton::Left);
    // The held mouse would count as a touch too; a count of 2, not 3, shows that it is left out.
    // The index is not the finger id: index 1 holds finger 2.
    input.SetTouches(
        {{1, {5, 6}, {0, 0}, TouchPhase::Began}, {2, {7, 8}, {0, 0}, TouchPhase::Ended}});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
}

using InputDeathTest = InputTest;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias of the
// fixture.
TEST_F(InputDeathTest, ReadingATouchPastTheCountStops) {
    input.SetTouches({{1, {5, 6}, {0, 0}, TouchPhase::Began}});
    EXPECT_DEATH((void)input.GetTouch(1), "GetTouch: index out of range");
    // The expected text is a regular expression, so the parentheses are escaped.
    EXPECT_DEATH((void)input.GetTouch(-1), "read TouchCount\\(\\) first");
}

TEST_F(InputTest, KeysAndScrollAreForgottenAtTheNextFrame) {
    input.PressKey(Engine::KeyCode::Space);
    input.AddScroll(1.5f);
    input.AddScroll(0.5f);
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Space));
    EXPECT_FLOAT_EQ(input.MouseScrollDelta(), 2.0f);
    RunFrames(1);
    EXPECT_FALSE(input.GetKeyDown(Engine::KeyCode::Space));
    // Only the edge is forgotten; the key has not been released and still counts as held.
    EXPECT_TRUE(input.GetKey(Engine::KeyCode::Space));
    EXPECT_EQ(input.MouseScrollDelta(), 0.0f);
}

}  // namespace
