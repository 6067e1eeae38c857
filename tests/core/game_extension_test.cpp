/*
 * Checks how a world position seen by an orthographic camera becomes a position on a canvas,
 * measured from the canvas pivot. Each test changes the canvas, the camera or the point, then
 * calls Place and compares within a hundredth of a unit.
 */
#include "core/game_extension.h"

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

// A 1080 x 1920 canvas with its pivot at the centre, and a camera of orthographic size 5 at
// z = -10 whose view spans x in [-2.8125, 2.8125] and y in [-5, 5].
class GameExtensionTest : public Testing::SceneTest {
protected:
    // Built before SetUp runs, which then gives both their placement and size.
    Engine::Camera& camera = Make("camera").AddComponent<Engine::Camera>();
    Engine::RectTransform& canvas = Make("canvas").AddComponent<Engine::RectTransform>();

    void SetUp() override {
        camera.GetTransform().SetPosition({0, 0, -10});
        canvas.sizeDelta = {1080, 1920};
    }
    glm::vec2 Place(glm::vec3 world) const {
        return Varnel::GameExtension::WorldToCanvasPosition(canvas, camera, world);
    }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

TEST_F(GameExtensionTest, CornersAndCentreOfTheView) {
    ExpectNear(Place({-2.8125f, -5, 0}), {-540, -960});
    ExpectNear(Place({2.8125f, 5, 0}), {540, 960});
    // The depth of 7 must not shift the result.
    ExpectNear(Place({0, 0, 7}), {0, 0});
}

TEST_F(GameExtensionTest, PivotMovesTheOrigin) {
    canvas.pivot = {0, 0};
    ExpectNear(Place({-2.8125f, -5, 0}), {0, 0});
    ExpectNear(Place({0, 0, 0}), {540, 960});
    // The view centre is at half of each side, so x is (0.5 - 1) * 1080 = -540 and y is (0.5 -
    // 0.25) * 1920 = 480.
    canvas.pivot = {1, 0.25f};
    ExpectNear(Place({0, 0, 0}), {-540, 480});
}

TEST_F(GameExtensionTest, UsesTheCanvasRectangleSizeAndTheCameraPlacement) {
    canvas.sizeDelta = {540, 960};
    ExpectNear(Place({2.8125f, 5, 0}), {270, 480});
    // With the camera moved onto the point, the former corner becomes the centre.
    camera.GetTransform().SetPosition({2.8125f, 5, -10});
    ExpectNear(Place({2.8125f, 5, 0}), {0, 0});
}

}  // namespace
