#include "engine/tween/catmull_rom_path.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/support/vector_expect.h"

namespace {

TEST(CatmullRomPath, PassesThroughEveryWayPointInThreeDimensions) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 3, 1}, {5, 1, -2}, {6, 4, 4}};
    Engine::CatmullRomPath path;
    path.Build(points, 10);
    ASSERT_EQ(path.WayPointCount(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Testing::ExpectNear(path.PointAt(path.FractionOfWayPoint(i)), points[i], 1e-4f);
    }
    Testing::ExpectNear(path.PointAt(0.0f), points.front(), 1e-6f);
    Testing::ExpectNear(path.PointAt(1.0f), points.back(), 1e-6f);
    EXPECT_GT(path.Length(), glm::distance(points.front(), points.back()));
}

TEST(CatmullRomPath, EqualFractionsCoverEqualLengths) {
    // a short leg then long ones: by the curve's parameter the short one would take a third
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 1}, {6, 0, 1}, {6, 3, 8}};
    Engine::CatmullRomPath path;
    path.Build(points, 10);
    constexpr int kSteps = 50;
    float walked = 0.0f;
    for (int i = 1; i <= kSteps; ++i) {
        const float step = glm::distance(path.PointAt(static_cast<float>(i - 1) / kSteps),
                                         path.PointAt(static_cast<float>(i) / kSteps));
        // ten samples a leg leave some unevenness; by the parameter alone the short leg's steps
        // would be a third of the others
        EXPECT_NEAR(step, path.Length() / kSteps, 0.15f * path.Length() / kSteps) << i;
        walked += step;
    }
    EXPECT_NEAR(walked, path.Length(), 0.01f * path.Length());
}

TEST(CatmullRomPath, RepeatedPointsAreDroppedAndOnePointIsAPlace) {
    Engine::CatmullRomPath path;
    const std::vector<glm::vec3> repeated = {{1, 1, 1}, {1, 1, 1}, {4, 1, 1}};
    path.Build(repeated, 10);
    EXPECT_EQ(path.WayPointCount(), 2u);
    Testing::ExpectNear(path.PointAt(0.5f), {2.5f, 1, 1}, 1e-3f);
    const std::vector<glm::vec3> single = {{3, 2, 1}};
    path.Build(single, 10);
    Testing::ExpectNear(path.PointAt(0.4f), {3, 2, 1}, 1e-6f);
    EXPECT_EQ(path.Length(), 0.0f);
}

}  // namespace
