/*
 * Feeds scripted mouse and touch input to a TouchRotate component and checks which of three
 * background objects is active afterwards. Input is set first and a frame is run after it, because
 * the component reacts during frames. All three objects start active, so three times true means
 * that no release has been acted on yet.
 */
#include "core/touch_rotate.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::MouseButton;
using ::testing::ElementsAre;

class TouchRotateTest : public Testing::SceneTest {
protected:
    // Declared first because the initializers below use it, and members are set up in the order of
    // declaration.
    Engine::GameObject& holder = Make("background");
    Varnel::TouchRotate& touchRotate = holder.AddComponent<Varnel::TouchRotate>();
    std::vector<Engine::GameObject*> backgrounds{&Make("day", &holder), &Make("dusk", &holder),
                                                 &Make("night", &holder)};
    Engine::Input& input = scene.GetInput();

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Engine::GameObject* bg : backgrounds) shown.push_back(bg->ActiveSelf());
        return shown;
    }
    // Press and release get a frame each, so a tap takes two frames and counts at the second.
    void Tap() {
        input.PressMouse(MouseButton::Left);
        RunFrames(1);
        input.ReleaseMouse(MouseButton::Left);
        RunFrames(1);
    }
};

TEST_F(TouchRotateTest, EachReleaseShowsTheNextAlternativeOnly) {
    touchRotate._bg = backgrounds;
    // The count goes from 0 to 1 and shows index 1; the third tap gives 3 modulo 3 = 0, the first
    // object again.
    Tap();
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
    Tap();
    EXPECT_THAT(Shown(), ElementsAre(false, false, true));
    Tap();
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
}

TEST_F(TouchRotateTest, PressingOrHoldingIsNoRelease) {
    touchRotate._bg = backgrounds;
    input.PressMouse(MouseButton::Left);
    RunFrames(5);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    input.PressMouse(MouseButton::Right);
    input.ReleaseMouse(MouseButton::Right);
    RunFrames(1);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true)) << "only the primary button counts";
}

TEST_F(TouchRotateTest, AReleasedTouchCountsOnceAFrame) {
    touchRotate._bg = backgrounds;
    // Two touches end in the same frame. Counting both would show index 2 instead of 1.
    input.SetTouches({{0, {10, 10}, {0, 0}, Engine::TouchPhase::Ended},
                      {1, {20, 20}, {0, 0}, Engine::TouchPhase::Ended}});
    RunFrames(1);
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
    input.SetTouches({{0, {10, 10}, {0, 0}, Engine::TouchPhase::Stationary}});
    RunFrames(1);
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
}

TEST_F(TouchRotateTest, MouseStandingInForATouchCountsOnce) {
    touchRotate._bg = backgrounds;
    input.PressMouse(MouseButton::Left);
    input.ReleaseMouse(MouseButton::Left);  // a quick tap inside one frame
    RunFrames(1);
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
}

TEST_F(TouchRotateTest, WithoutAlternativesItOnlyCounts) {
    Tap();
    Tap();
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    touchRotate._bg = backgrounds;
    Tap();  // the third release: index 3 modulo 3
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
}

TEST_F(TouchRotateTest, NoCountingWhileSwitchedOff) {
    touchRotate._bg = backgrounds;
    // Had this tap counted, the later one would be the second release and show index 2.
    holder.SetActive(false);
    Tap();
    holder.SetActive(true);
    Tap();
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
}

}  // namespace
