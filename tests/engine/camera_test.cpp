/*
 * Checks how an orthographic camera maps between world, viewport and screen points, casts rays
 * through pixels and is chosen as the main camera. Viewport points run from 0 to 1 and screen
 * points from 0 to the pixel size, both from the lower left, with z as the distance in front of
 * the camera. Box colliders serve as targets, so that a ray is tested against what the camera
 * shows at that pixel.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
    Testing::ExpectNear(actual, expected, eps);
}

// A 1080 x 1920 camera of orthographic size 5 at z = -10, looking along +z: the view spans
// x in [-2.8125, 2.8125] and y in [-5, 5].
class CameraTest : public Testing::SceneTest {
protected:
    Engine::GameObject& cameraObject = scene.CreateObject("camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();

    void SetUp() override { cameraObject.GetTransform().SetPosition({0, 0, -10}); }

    Engine::BoxCollider& Box(glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        Engine::GameObject& object = scene.CreateObject("box");
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        return box;
    }
};

TEST_F(CameraTest, LowerLeftOfTheViewIsViewportOrigin) {
    ExpectNear(camera.WorldToViewportPoint({-2.8125f, -5, 0}), {0, 0, 10});
    // The half width is 5 * 1080 / 1920 = 2.8125. The z of 13 is the distance from the camera at
    // -10 to the point at 3.
    ExpectNear(camera.WorldToViewportPoint({2.8125f, 5, 3}), {1, 1, 13});
    ExpectNear(camera.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(camera.WorldToScreenPoint({-2.8125f, -5, 0}), {0, 0, 10});
    ExpectNear(camera.WorldToScreenPoint({2.8125f, 5, 0}), {1080, 1920, 10});
}

TEST_F(CameraTest, WorldViewportScreenRoundTrips) {
    // Turned cameras are included because an unturned one would not reveal a rotation applied in
    // the wrong order or direction.
    const glm::vec3 eulers[] = {{0, 0, 0}, {30, 0, 0}, {35, 45, 0}, {10, -60, 20}};
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 4}, {-7, 3, 12}};
    for (glm::vec3 euler : eulers) {
        cameraObject.GetTransform().SetEulerAngles(euler);
        for (glm::vec3 world : points) {
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
        }
        const glm::vec3 screen{200, 1500, 7};
        // Looser than the rest: at 1920 pixels for 10 world units, an error in world space grows
        // 192 times in pixels.
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 1e-2f);
        ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen);
    }
}

TEST_F(CameraTest, OrthographicSizeAndPixelSizeShapeTheView) {
    camera.orthographicSize = 10;
    // The size is half the view's height, and the width follows from the pixels: 10 * 1000 / 500 =
    // 20.
    camera.SetPixelSize(1000, 500);  // landscape: half width 20
    ExpectNear(camera.WorldToViewportPoint({-20, -10, 0}), {0, 0, 10});
    ExpectNear(camera.WorldToScreenPoint({20, 10, 0}), {1000, 500, 10});
    // Sizes below one pixel are raised to one, which keeps the width to height ratio free of a
    // division by zero.
    camera.SetPixelSize(0, -3);
    EXPECT_EQ(camera.PixelWidth(), 1);
    EXPECT_EQ(camera.PixelHeight(), 1);
}

TEST_F(CameraTest, CameraScaleDoesNotChangeTheView) {
    // The expected point is the same as at scale 1: only the position and rotation of the object
    // may shape the view.
    cameraObject.GetTransform().SetLocalScale({3, 3, 3});
    ExpectNear(camera.WorldToViewportPoint({-2.8125f, -5, 0}), {0, 0, 10});
}

TEST_F(CameraTest, ScreenPointToRayHitsTheBoxInFrontAndMissesTheOneBeside) {
    const Engine::BoxCollider& ahead = Box({0, 0, 5});
    // Spans x from 1.5 to 2.5, so the ray through the middle of the screen passes it.
    const Engine::BoxCollider& beside = Box({2, 0, 5});
    const Engine::Ray centre = camera.ScreenPointToRay({540, 960});
    // The ray starts on the near plane, not at the camera, so the hit distance below is shorter by
    // nearClipPlane.
    ExpectNear(centre.origin, {0, 0, -10 + camera.nearClipPlane});
    ExpectNear(centre.direction, {0, 0, 1});

    const auto hit = ahead.Raycast(centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(*hit, 4.5f + 10 - camera.nearClipPlane, kEps);
    EXPECT_FALSE(beside.Raycast(centre).has_value());

    // World x 2 is 2 * 192 pixels right of the middle, at 924; a ray from there runs parallel to
    // the first and so misses the box ahead.
    const glm::vec3 overBeside = camera.WorldToScreenPoint({2, 0, 5});
    const Engine::Ray aimed = camera.ScreenPointToRay({overBeside.x, overBeside.y});
    EXPECT_TRUE(beside.Raycast(aimed).has_value());
    EXPECT_FALSE(ahead.Raycast(aimed).has_value());
}

TEST_F(CameraTest, RayOfATiltedCameraHitsWhatItShowsAtThatPixel) {
    cameraObject.GetTransform().SetPosition({0, 10, -10});
    cameraObject.GetTransform().SetEulerAngles({45, 0, 0});  // looking down at the ground
    const Engine::BoxCollider& ground = Box({1, 0, 0}, {0.5f, 0.5f, 0.5f});
    const glm::vec3 screen = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(ground.Raycast(camera.ScreenPointToRay({screen.x, screen.y})).has_value());
    // 100 pixels are about 0.52 world units, more than the box's half width of 0.25.
    EXPECT_FALSE(ground.Raycast(camera.ScreenPointToRay({screen.x + 100, screen.y})).has_value());
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveEnabledOneMarkedMain) {
    EXPECT_EQ(Engine::FindMainCamera(scene), &camera);
    camera.isMain = false;
    // Not marked by hand: a new camera counts as main, which is why the first has to give up its
    // mark.
    auto& second = scene.CreateObject("second").AddComponent<Engine::Camera>();
    EXPECT_EQ(Engine::FindMainCamera(scene), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Engine::FindMainCamera(scene), nullptr);
    second.SetEnabled(true);
    // The component is enabled again here, so the inactive object alone must rule the camera out.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Engine::FindMainCamera(scene), nullptr);
}

}  // namespace
