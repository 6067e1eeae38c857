// The decorative soldier: legs alternate between the first and the last fifth of its segment,
// at its speed, never beyond the target.

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "base/army_decorate.h"
#include "engine/transform.h"
#include "tests/support/scene_fixture.h"

namespace {

class ArmyDecorateTest : public Testing::SceneTest {};

// On a segment from 0 to 10 the fifths are 0 to 2 and 8 to 10, and m_MinDist is 8, the gap between
// them. The first leg ends in the first fifth, although the soldier already stands at the start.
TEST_F(ArmyDecorateTest, LegsAlternateBetweenTheEndFifthsOfTheSegment) {
    Engine::GameObject& object = Make("Decorate");
    auto& soldier = object.AddComponent<Varnel::ArmyDecorate>();
    const glm::vec3 start{0.0f, 0.0f, 0.0f};
    const glm::vec3 end{10.0f, 0.0f, 0.0f};
    object.GetTransform().SetPosition(start);
    soldier.Setup(start, end);
    EXPECT_FLOAT_EQ(soldier.m_TotalDist, 10.0f);
    EXPECT_FLOAT_EQ(soldier.m_MinDist, 8.0f);

    // A target is noted only when it changes, so the index in this list is the number of the leg
    // and its parity tells the end.
    std::vector<glm::vec3> targets{soldier.m_TargetPos};
    constexpr float kStep = 0.25f;
    for (int frame = 0; frame < 400; ++frame) {
        const glm::vec3 before = soldier.CurrentWorldPos();
        soldier.OnUpdate(kStep);
        const glm::vec3 after = soldier.CurrentWorldPos();
        // The small margin covers float rounding; a larger step would mean that the soldier
        // jumped.
        EXPECT_LE(glm::distance(before, after), soldier.m_Speed * kStep + 1e-4f) << frame;
        EXPECT_GE(after.x, -1e-4f) << frame;
        EXPECT_LE(after.x, 10.0f + 1e-4f) << frame;
        if (soldier.m_TargetPos != targets.back()) targets.push_back(soldier.m_TargetPos);
    }
    // The 400 frames cover 100 seconds, which must be enough for at least five turns. Otherwise
    // the loop below would prove little.
    ASSERT_GE(targets.size(), 6u);
    for (size_t leg = 0; leg < targets.size(); ++leg) {
        const float x = targets[leg].x;
        if (leg % 2 == 0) {
            EXPECT_LE(x, 2.0f + 1e-4f) << "leg " << leg << " ends in the first fifth";
        } else {
            EXPECT_GE(x, 8.0f - 1e-4f) << "leg " << leg << " ends in the last fifth";
        }
    }
    // The sign is dropped because the direction depends on which leg the run stopped in.
    const glm::vec3 facing = object.GetTransform().Forward();
    EXPECT_GT(std::abs(facing.x), 0.99f) << "it looks along the segment";
}

TEST_F(ArmyDecorateTest, ASegmentOfNoLengthLeavesItStanding) {
    Engine::GameObject& object = Make("Decorate");
    auto& soldier = object.AddComponent<Varnel::ArmyDecorate>();
    object.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    soldier.Setup({3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f});
    for (int frame = 0; frame < 10; ++frame) soldier.OnUpdate(0.25f);
    // A direction computed from a zero length could turn the position into NaN, which compares
    // unequal even to itself and would fail here.
    EXPECT_EQ(soldier.CurrentWorldPos(), glm::vec3(3.0f, 0.0f, 3.0f));
}

}  // namespace
