/*
 * Casts rays at a box collider and checks the distance returned, or that there is no hit. The box
 * is placed, scaled and turned through its object's transform, while rays and distances stay in
 * world units.
 */
#include "engine/box_collider.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/support/scene_fixture.h"

namespace {

class BoxColliderTest : public Testing::SceneTest {
protected:
    Engine::GameObject& object = scene.CreateObject("box");
    Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();

    static Engine::Ray RayFrom(glm::vec3 origin, glm::vec3 direction) {
        return {origin, glm::normalize(direction)};
    }
};

TEST_F(BoxColliderTest, DistanceToTheNearFace) {
    object.GetTransform().SetPosition({0, 0, 10});
    const auto hit = box.Raycast(RayFrom({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    // The box is one unit deep around z 10, so its near face is at 9.5; that is why a limit of 9
    // misses it, and x 0.6 passes beside its half width of 0.5.
    EXPECT_NEAR(*hit, 9.5f, 1e-4f);
    EXPECT_FALSE(box.Raycast(RayFrom({0, 0, 0}, {0, 0, 1}), 9.0f).has_value()) << "too far";
    EXPECT_FALSE(box.Raycast(RayFrom({0, 0, 0}, {0, 0, -1})).has_value()) << "behind the ray";
    EXPECT_FALSE(box.Raycast(RayFrom({0.6f, 0, 0}, {0, 0, 1})).has_value()) << "just beside";
}

TEST_F(BoxColliderTest, RayStartingInsideHitsAtZero) {
    const auto hit = box.Raycast(RayFrom({0.1f, 0.2f, 0}, {1, 1, 0}));
    ASSERT_TRUE(hit.has_value());
    // Zero, not the distance to the face where the ray leaves.
    EXPECT_EQ(*hit, 0.0f);
}

TEST_F(BoxColliderTest, CentreSizeScaleAndRotationOfTheObjectCount) {
    object.GetTransform().SetPosition({0, 0, 10});
    object.GetTransform().SetLocalScale({4, 1, 2});
    box.center = {0.5f, 0, 0};  // world x 2
    box.size = {0.5f, 1, 1};    // world x from 1 to 3, z from 9 to 11
    EXPECT_TRUE(box.Raycast(RayFrom({2.9f, 0, 0}, {0, 0, 1})).has_value());
    EXPECT_FALSE(box.Raycast(RayFrom({0.9f, 0, 0}, {0, 0, 1})).has_value());
    const auto hit = box.Raycast(RayFrom({2, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(*hit, 9.0f, 1e-4f) << "distance in world units despite the scale";

    // The centre offset of 2 turns with the object, moving the box from x 2 to z 8; its half width
    // of 1 puts the near face at 7.
    object.GetTransform().SetEulerAngles({0, 90, 0});  // local +x now points to world -z
    const auto turned = box.Raycast(RayFrom({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(*turned, 7.0f, 1e-4f);  // box spans world z 7..9 at x in -1..1
}

TEST_F(BoxColliderTest, FlatBoxIsHitFromItsFace) {
    // No height at all: the ray meets the top and the bottom at the same distance, and that must
    // still count as a hit.
    box.size = {2, 0, 2};
    EXPECT_TRUE(box.Raycast(RayFrom({0.5f, 5, 0.5f}, {0, -1, 0})).has_value());
    EXPECT_FALSE(box.Raycast(RayFrom({1.5f, 5, 0.5f}, {0, -1, 0})).has_value());
}

}  // namespace
