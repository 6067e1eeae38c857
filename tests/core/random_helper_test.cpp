/*
 * Checks the random point drawn inside a box collider: its bounds, its spread, its placement in
 * the world and the order of the random draws. Each test shapes the one box of the fixture, and
 * the last compares the point with draws from a second generator given the same seed.
 */
#include "core/random_helper.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/random.h"
#include "tests/support/scene_fixture.h"

namespace {

class RandomHelperTest : public Testing::SceneTest {
protected:
    Engine::GameObject& object = Make("structure");
    Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
};

TEST_F(RandomHelperTest, FlatBoxAtTheOriginGivesPointsOnItsPlane) {
    box.size = {2, 0, 4};
    // Starts inverted, so the first point replaces both bounds.
    glm::vec3 low{1e9f}, high{-1e9f};
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = Varnel::RandomHelper::GetRandomPointInsideCollider(box);
        ASSERT_EQ(p.y, 0.0f);
        ASSERT_GE(p.x, -1.0f);
        ASSERT_LE(p.x, 1.0f);
        ASSERT_GE(p.z, -2.0f);
        ASSERT_LE(p.z, 2.0f);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // spread over the whole face, not a corner of it
    EXPECT_LT(low.x, -0.95f);
    // Each limit leaves 2.5% of its side, so about 50 of 2000 even draws should pass it.
    EXPECT_GT(high.x, 0.95f);
    EXPECT_LT(low.z, -1.9f);
    EXPECT_GT(high.z, 1.9f);
}

TEST_F(RandomHelperTest, PointIsPlacedByTheCentreAndTheFullTransform) {
    object.GetTransform().SetPosition({10, 0, 5});
    object.GetTransform().SetEulerAngles({0, 90, 0});  // local +x is world -z
    object.GetTransform().SetLocalScale({2, 3, 1});
    box.center = {1, 1, 0};
    box.size = {1, 0, 0};
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = Varnel::RandomHelper::GetRandomPointInsideCollider(box);
        // local x in [0.5, 1.5], y 1, z 0: scaled to x in [1, 3], y 3, then turned and moved
        ASSERT_NEAR(p.x, 10.0f, 1e-4f);
        ASSERT_NEAR(p.y, 3.0f, 1e-4f);
        // Local x in [1, 3] after scaling points to world -z, so z runs from 5 - 3 = 2 to 5 - 1 =
        // 4.
        ASSERT_GE(p.z, 5.0f - 3.0f - 1e-4f);
        ASSERT_LE(p.z, 5.0f - 1.0f + 1e-4f);
    }
}

TEST_F(RandomHelperTest, DrawsXYZInOrderFromTheSharedGenerator) {
    box.size = {2, 4, 6};
    Engine::Random::Shared().InitState(99);
    const glm::vec3 p = Varnel::RandomHelper::GetRandomPointInsideCollider(box);
    Engine::Random same(99);
    // Separate statements fix the order of the draws; C++ does not fix it for calls written as
    // arguments of one constructor.
    const float x = same.Range(-1.0f, 1.0f);
    const float y = same.Range(-2.0f, 2.0f);
    const float z = same.Range(-3.0f, 3.0f);
    EXPECT_EQ(p, glm::vec3(x, y, z));
}

}  // namespace
