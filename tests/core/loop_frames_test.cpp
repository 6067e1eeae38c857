/*
 * Checks a component that steps a sprite renderer and an image through a list of sprite names at a
 * rate counted in game time. The fixture sets the rate and the list, then switches the object on.
 * Tests advance the scene through Shown, which records the renderer's sprite after each frame, and
 * count the switches with Changes.
 */
#include "core/loop_frames.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/display/sprite_renderer.h"
#include "engine/ui/image.h"
#include "tests/support/scene_fixture.h"

namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so game time sums exactly

// The object is built switched off and the loop added before the renderer and the image, as a
// template copy is: the loop must find them when it is first enabled.
class LoopFramesTest : public Testing::SceneTest {
protected:
    Engine::GameObject& object = MakeInactive("flag");
    Varnel::LoopFrames& loopFrames = object.AddComponent<Varnel::LoopFrames>();
    Engine::SpriteRenderer& renderer = object.AddComponent<Engine::SpriteRenderer>();
    Engine::Image& image = object.AddComponent<Engine::Image>();

    void SetUp() override {
        // The rate and the list are in place before SetActive, so the first enable already sees
        // them.
        loopFrames.fps = 16;  // a change every 4 frames
        loopFrames.listFrames = {"f0", "f1", "f2", "f3"};
        object.SetActive(true);
    }

    // The sprite after each of count frames.
    std::vector<std::string> Shown(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            // One frame per call, so a sprite that lasts a single frame is still recorded.
            RunFrames(1, kFrame);
            shown.push_back(renderer.sprite);
        }
        return shown;
    }
    // Counts the samples that differ from the one just ahead of them; before stands in for the
    // sample ahead of the first. For instance, f0, f0, f1 after f3 gives 2.
    static int Changes(const std::vector<std::string>& shown, const std::string& before) {
        int changes = 0;
        std::string last = before;
        for (const std::string& sprite : shown) {
            changes += sprite != last ? 1 : 0;
            last = sprite;
        }
        return changes;
    }
};

TEST_F(LoopFramesTest, ShowsTheFramesInOrderAndStartsOverAfterTheLast) {
    std::vector<std::string> changes;
    for (int i = 0; i < 6; ++i) {
        // Four frames of 1/64 s make 1/16 s, one change at 16 fps, so the last sample of each
        // batch is the next sprite in the list.
        const std::vector<std::string> shown = Shown(4);
        changes.push_back(shown.back());
        EXPECT_EQ(image.sprite, renderer.sprite) << "the image shows the same frame";
    }
    EXPECT_THAT(changes, ElementsAre("f0", "f1", "f2", "f3", "f0", "f1"));
}

TEST_F(LoopFramesTest, AtMostFpsChangesPerSecondOfGameTime) {
    EXPECT_EQ(Changes(Shown(64), ""), 16);

    loopFrames.fps = 1000;  // faster than the frames: one change a frame, no catching up
    // The second argument refers to the live sprite, so Changes reads it after Shown has run. That
    // is harmless to the count because 64 changes are 16 whole rounds of the four sprites and end
    // where they began.
    EXPECT_EQ(Changes(Shown(64), renderer.sprite), 64);
}

TEST_F(LoopFramesTest, FramesStopWhileTimeIsFrozen) {
    Shown(8);
    // A copy, since renderer.sprite goes on changing once time runs again.
    const std::string frozen = renderer.sprite;
    scene.GetTime().SetTimeScale(0.0f);
    EXPECT_EQ(Changes(Shown(64), frozen), 0);
    scene.GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(Changes(Shown(4), frozen), 1);
}

TEST_F(LoopFramesTest, SlowerTimeSlowsTheLoop) {
    scene.GetTime().SetTimeScale(0.5f);
    // 64 frames at half speed are 0.5 s of game time, and 16 fps * 0.5 s = 8 changes.
    EXPECT_EQ(Changes(Shown(64), ""), 8);
}

TEST_F(LoopFramesTest, NoFramesOrNoRateChangesNothing) {
    loopFrames.listFrames.clear();
    Shown(16);
    EXPECT_EQ(renderer.sprite, "");
    loopFrames.listFrames = {"a", "b"};
    loopFrames.fps = 0;
    Shown(16);
    EXPECT_EQ(renderer.sprite, "");
    loopFrames.fps = -5;
    Shown(16);
    EXPECT_EQ(renderer.sprite, "");
}

TEST_F(LoopFramesTest, WorksWithAnImageAloneOrWithNeither) {
    Engine::GameObject& uiOnly = MakeInactive("uiOnly");
    auto& uiLoop = uiOnly.AddComponent<Varnel::LoopFrames>();
    auto& uiImage = uiOnly.AddComponent<Engine::Image>();
    uiLoop.fps = 64;
    uiLoop.listFrames = {"x", "y"};
    uiOnly.SetActive(true);
    Engine::GameObject& bare = Make("bare");
    auto& bareLoop = bare.AddComponent<Varnel::LoopFrames>();
    bareLoop.fps = 64;
    bareLoop.listFrames = {"x", "y"};

    RunFrames(3, kFrame);
    // At 64 fps each frame brings one change, so three frames show x, y and x again. The bare
    // object has nothing to assert; its loop just has to run without a target.
    EXPECT_EQ(uiImage.sprite, "x");
}

}  // namespace
