#include "base/game_touch.h"

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

using GameTouchTest = Testing::SceneTest;

TEST_F(GameTouchTest, AZoomOutNeedsAZoomAndNoEnemyHold) {
    auto& touch = Make("Touch").AddComponent<Varnel::GameTouch>();
    int calls = 0;
    touch.CameraZoomOut(1.0f, [&] { ++calls; });  // not zooming
    touch.CameraZoomIn({1.0f, 0.0f, 2.0f});
    EXPECT_TRUE(touch.isZooming);
    touch.isEnemyZoom = true;
    touch.CameraZoomOut(2.0f, [&] { ++calls; });  // held on an enemy
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(touch.zoomOutDelays.empty());
    touch.isEnemyZoom = false;
    touch.CameraZoomOut(2.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(touch.isZooming);
    EXPECT_EQ(touch.zoomOutDelays, std::vector<float>{2.5f});
    EXPECT_EQ(touch.zoomInPositions, std::vector<glm::vec3>{glm::vec3(1.0f, 0.0f, 2.0f)});
}

}  // namespace
