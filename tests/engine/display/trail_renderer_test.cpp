/*
 * Feeds positions and times to a trail by hand and checks which points it keeps as they age, crowd
 * together or are cleared.
 */
#include "engine/display/trail_renderer.h"

#include <gtest/gtest.h>

namespace {

TEST(TrailRenderer, KeepsPointsForItsTimeAndNotAtRest) {
    Engine::TrailRenderer trail;
    trail.time = 0.5f;
    trail.Record({0, 0, 0}, 0.0);
    trail.Record({1, 0, 0}, 0.2);
    trail.Record({1.01f, 0, 0}, 0.3);  // too close: the head is refreshed, not added
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_EQ(trail.Points().back().time, 0.3);
    trail.Record({2, 0, 0}, 0.6);  // the first point is 0.6 s old
    ASSERT_EQ(trail.Points().size(), 2u);
    // The refresh at 0.3 s renewed the head's time but left its position at x = 1, not 1.01.
    EXPECT_EQ(trail.Points().front().position, glm::vec3(1, 0, 0));
    trail.emitting = false;
    // Recording while not emitting adds no point but still drops old ones: the newest is 1.4 s
    // old.
    trail.Record({3, 0, 0}, 2.0);
    EXPECT_TRUE(trail.Points().empty());
}

TEST(TrailRenderer, ClearDropsTheRibbon) {
    Engine::TrailRenderer trail;
    trail.Record({0, 0, 0}, 0.0);
    trail.Record({1, 0, 0}, 0.1);
    trail.Clear();
    trail.Record({5, 0, 0}, 0.2);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_EQ(trail.Points().front().position, glm::vec3(5, 0, 0));
}

}  // namespace
