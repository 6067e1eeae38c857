/*
 * Covers two components that share the name AutoRotate. The global one turns its object from a
 * routine in steps of 20 ms of real time, starting as soon as it is enabled. The one in Varnel
 * turns by scaled game time each frame, about its own axes or the world's. The fixtures build the
 * object and the component before each test, so the first turn of the routine has already happened
 * when a test body begins.
 */
#include "core/auto_rotate.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "tests/support/scene_fixture.h"

namespace {

// The angle the object has turned from where it started, in degrees.
float TurnedDegrees(const Engine::Transform& transform) {
    // This is a size without axis or direction, so the tests check the axis separately where it
    // matters.
    return glm::degrees(glm::angle(transform.LocalRotation()));
}

class RoutineAutoRotateTest : public Testing::SceneTest {
protected:
    // Members are initialized in the order of declaration, and the two below are made from this
    // object.
    Engine::GameObject& object = Make("wheel");
    ::AutoRotate& rotate = object.AddComponent<::AutoRotate>();
    Engine::Transform& transform = object.GetTransform();
};

// No frame has run yet: the 2 degrees, 100 degrees per second for 0.02 s, come from adding the
// component.
TEST_F(RoutineAutoRotateTest, FirstTurnAtOnceAboutMinusZWhateverTheAxis) {
    EXPECT_EQ(rotate.Direction, glm::vec3(0, 0, -1));
    EXPECT_NEAR(TurnedDegrees(transform), 100.0f * 0.02f, 1e-3f);
    const glm::vec3 axis = glm::axis(transform.LocalRotation());
    EXPECT_NEAR(axis.z, -1.0f, 1e-4f);
}

// A time scale of 0 stops game time, so any turn seen here must follow real time.
TEST_F(RoutineAutoRotateTest, TurnsEveryTwentyMillisecondsOfRealTimeDespiteTheTimeScale) {
    scene.GetTime().SetTimeScale(0.0f);
    const float before = TurnedDegrees(transform);
    RunFrames(10, 0.02f);  // ten steps
    EXPECT_NEAR(TurnedDegrees(transform) - before, 10 * 2.0f, 1e-2f);
}

TEST_F(RoutineAutoRotateTest, TurnsAtMostOncePerFrame) {
    RunFrames(5, 0.1f);  // each frame is five steps long, but the routine resumes once a frame
    // Six turns: the one on enabling and one for each of the five frames. Time beyond a step is
    // not caught up.
    EXPECT_NEAR(TurnedDegrees(transform), 6 * 2.0f, 1e-2f);
}

// Switching off has to end the routine, not merely pause it, or switching on again would leave two
// running at double speed.
TEST_F(RoutineAutoRotateTest, RunsExactlyWhileEnabled) {
    RunFrames(2, 0.02f);
    const float before = TurnedDegrees(transform);
    object.SetActive(false);
    RunFrames(5, 0.02f);
    EXPECT_NEAR(TurnedDegrees(transform), before, 1e-4f);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);

    object.SetActive(true);  // a fresh routine: its first turn comes at once
    EXPECT_NEAR(TurnedDegrees(transform), before + 2.0f, 1e-2f);
    rotate.SetEnabled(false);
    rotate.SetEnabled(true);
    EXPECT_EQ(scene.Routines().RunningCount(), 1u) << "never two routines at once";
}

// The copy must not take over the source's running routine. The original still turns by 2 degrees
// in a frame, neither 0 nor 4.
TEST_F(RoutineAutoRotateTest, CopyRunsItsOwnRoutineAndLeavesTheOriginalsAlone) {
    Engine::GameObject& copyObject = Make("copy");
    copyObject.AddComponent<::AutoRotate>(rotate);
    EXPECT_EQ(scene.Routines().RunningCount(), 2u);
    const float before = TurnedDegrees(transform);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(TurnedDegrees(transform) - before, 2.0f, 1e-2f);
}

TEST_F(RoutineAutoRotateTest, SpeedIsDegreesPerSecond) {
    // Set after the routine has started, so the speed must be read at each step: 450 * 0.02 = 9
    // degrees.
    rotate.Speed = 450.0f;
    const float before = TurnedDegrees(transform);
    RunFrames(2, 0.02f);
    EXPECT_NEAR(TurnedDegrees(transform) - before, 2 * 9.0f, 1e-2f);
}

class FrameAutoRotateTest : public Testing::SceneTest {
protected:
    Engine::GameObject& parent = Make("parent");
    Engine::GameObject& object = Make("propeller", &parent);
    Varnel::AutoRotate& rotate = object.AddComponent<Varnel::AutoRotate>();
    Engine::Transform& transform = object.GetTransform();
};

// 90 degrees per second over 10 * 0.05 s gives 45. With the time scale at 0, the same frames add
// nothing.
TEST_F(FrameAutoRotateTest, TurnsByGameTimeEachFrame) {
    rotate.rotateVector = {0, 90, 0};
    RunFrames(10, 0.05f);  // half a second: 45 degrees
    EXPECT_NEAR(transform.LocalEulerAngles().y, 45.0f, 1e-2f);
    scene.GetTime().SetTimeScale(0.0f);
    RunFrames(10, 0.05f);
    EXPECT_NEAR(transform.LocalEulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(FrameAutoRotateTest, DefaultVectorLeavesTheObjectStill) {
    RunFrames(10);
    EXPECT_NEAR(TurnedDegrees(transform), 0.0f, 1e-4f);
}

TEST_F(FrameAutoRotateTest, LocalTurnsAboutOwnAxesWorldAboutTheWorlds) {
    parent.GetTransform().SetEulerAngles({90, 0, 0});  // the child's own y is the world's -z
    rotate.rotateVector = {0, 90, 0};
    RunFrames(1, 1.0f / 3.0f);  // 30 degrees
    // Taking the parent's rotation off on the left leaves the child's local turn, whose axis must
    // be its own y.
    const glm::quat local = transform.Rotation();
    EXPECT_NEAR(glm::dot(glm::axis(glm::inverse(parent.GetTransform().Rotation()) * local),
                         glm::vec3(0, 1, 0)),
                1.0f, 1e-4f);

    // Back to no local rotation, so the second half measures one turn alone.
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    rotate.rotateSpace = Varnel::AutoRotate::spaceEnum::World;
    RunFrames(1, 1.0f / 3.0f);
    // A world turn is applied on the left of the starting rotation, which equals the parent's, so
    // multiplying by the parent's inverse on the right isolates it.
    const glm::quat turn = transform.Rotation() * glm::inverse(parent.GetTransform().Rotation());
    EXPECT_NEAR(glm::dot(glm::axis(turn), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 1e-2f);
}

}  // namespace
