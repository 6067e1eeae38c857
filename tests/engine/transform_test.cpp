/*
 * Checks the conversion between Euler angles and quaternions, and how a Transform's local and
 * world values follow from each other, against results worked out by hand. The Euler tests settle
 * the order and direction of turns on which the later expectations rest. The fixture supplies a
 * parent with one child; tests set values on either and read the child's world placement,
 * directions or converted points. The last two tests concern bookkeeping: the scene counts changes
 * but not reads, and a world placement kept from an earlier read must not outlive a change above
 * it.
 */
#include "engine/transform.h"

#include <functional>
#include <iterator>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "tests/support/scene_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

// Euler angles, being in degrees, are compared more loosely, at 1e-2.
constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
    Testing::ExpectNear(actual, expected, eps);
}

// The same rotation, whichever sign the quaternion has.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations. It is 1 or -1 when they agree and 0 when they are 180 degrees apart.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kEps);
}

// glm takes the angle in radians and expects an axis of unit length.
glm::quat Axis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

TEST(Euler, ComposesZThenXThenY) {
    // Three different angles, so that a swapped order of axes gives another rotation. In a
    // quaternion product the rightmost factor acts first, which puts z before x before y.
    const glm::quat q = Engine::QuaternionFromEuler({30, 40, 50});
    const glm::quat expected = Axis(40, {0, 1, 0}) * Axis(30, {1, 0, 0}) * Axis(50, {0, 0, 1});
    ExpectSameRotation(q, expected);
    // applied to a vector: roll first, yaw last
    const glm::vec3 v{0.3f, -0.7f, 1.1f};
    ExpectNear(q * v, Axis(40, {0, 1, 0}) * (Axis(30, {1, 0, 0}) * (Axis(50, {0, 0, 1}) * v)));
}

// A quarter turn takes a vector at right angles to the axis to the cross product of axis and
// vector: y with z gives x, x with z gives -y, z with x gives y.
TEST(Euler, SingleAxisAnglesTurnTheWayOfTheirAxis) {
    ExpectNear(Engine::QuaternionFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Engine::QuaternionFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(Engine::QuaternionFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, DegreesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0},    {10, 20, 30},  {45, 300, 10}, {80, 170, 350},
                               {300, 45, 0}, {0, 0, 180},   {0, 180, 0},   {359, 1, 2},
                               {15, 0, 270}, {275, 90, 60}, {5, 359.5f, 0}};
    for (glm::vec3 degrees : cases) {
        const glm::vec3 back = Engine::EulerFromQuaternion(Engine::QuaternionFromEuler(degrees));
        // Different angles can describe one rotation, so the rotations are compared first and the
        // angles themselves only further down.
        ExpectSameRotation(Engine::QuaternionFromEuler(back), Engine::QuaternionFromEuler(degrees));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f) << degrees.x << "," << degrees.y << "," << degrees.z;
            EXPECT_LT(back[axis], 360.0f) << degrees.x << "," << degrees.y << "," << degrees.z;
        }
        // away from the pitch poles the angles come back as given
        if (degrees.x < 89 || degrees.x > 271) {
            const glm::vec3 diff = glm::abs(back - degrees);
            for (int axis = 0; axis < 3; ++axis) {
                // An angle given as 0 may come back just under 360; a difference close to 360
                // therefore counts as equal.
                EXPECT_TRUE(diff[axis] < 1e-2f || std::abs(diff[axis] - 360.0f) < 1e-2f)
                    << degrees.x << "," << degrees.y << "," << degrees.z << " axis " << axis
                    << " gave " << back[axis];
            }
        }
    }
}

class TransformTest : public Testing::SceneTest {
protected:
    // The order of these members matters: the child needs the parent, and the two transforms need
    // their objects.
    Engine::GameObject& parent = scene.CreateObject("parent");
    Engine::GameObject& child = scene.CreateObject("child", &parent);
    Engine::Transform& p = parent.GetTransform();
    Engine::Transform& c = child.GetTransform();
};

TEST_F(TransformTest, WorldAndLocalPositionUnderAMovedTurnedScaledParent) {
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to (12, 0,
    // 0).
    ExpectNear(c.Position(), {12, 0, 0});

    c.SetPosition({10, 4, 0});
    // Backwards: (10, 4, 0) less the parent's position is (0, 4, 0), which the turn about y leaves
    // alone and the scale of 2 halves to (0, 2, 0).
    ExpectNear(c.LocalPosition(), {0, 2, 0});
    ExpectNear(c.Position(), {10, 4, 0});
}

TEST_F(TransformTest, RotationComposesWithTheParent) {
    p.SetLocalEulerAngles({0, 90, 0});
    c.SetLocalEulerAngles({0, 45, 0});
    ExpectSameRotation(c.Rotation(), Axis(135, {0, 1, 0}));
    ExpectNear(c.EulerAngles(), {0, 135, 0}, 1e-2f);

    c.SetRotation(Axis(30, {1, 0, 0}));
    ExpectSameRotation(c.Rotation(), Axis(30, {1, 0, 0}));
    // A world rotation is stored as the inverse of the parent's rotation times the wanted one. The
    // axes differ here, so the order of the factors shows.
    ExpectSameRotation(c.LocalRotation(), glm::inverse(Axis(90, {0, 1, 0})) * Axis(30, {1, 0, 0}));
}

TEST_F(TransformTest, ForwardRightAndUpFollowTheRotation) {
    ExpectNear(c.Forward(), {0, 0, 1});
    ExpectNear(c.Right(), {1, 0, 0});
    ExpectNear(c.Up(), {0, 1, 0});
    p.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.Right(), {0, 0, -1});
    p.SetLocalScale({3, 3, 3});
    EXPECT_NEAR(glm::length(c.Forward()), 1.0f, kEps) << "directions ignore scale";
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacement) {
    Engine::GameObject& other = scene.CreateObject("other");
    Engine::Transform& o = other.GetTransform();
    o.SetLocalPosition({5, -2, 3});
    o.SetLocalEulerAngles({0, 0, 90});
    o.SetLocalScale({2, 4, 1});
    p.SetLocalPosition({1, 1, 1});
    p.SetLocalEulerAngles({0, 30, 0});
    c.SetLocalPosition({0, 2, 0});
    const glm::vec3 position = c.Position();
    const glm::quat rotation = c.Rotation();

    // Without a second argument the world placement is kept, and the local values are worked out
    // again under the new parent.
    child.SetParent(&other);
    ExpectNear(c.Position(), position);
    ExpectSameRotation(c.Rotation(), rotation);
    EXPECT_EQ(child.Parent(), &other);
    EXPECT_EQ(c.Parent(), &o);

    child.SetParent(nullptr);
    ExpectNear(c.Position(), position);
    ExpectNear(c.LocalPosition(), position);
    // Whatever local scale the child took on under the scaled parent has to be undone again when
    // it leaves.
    ExpectNear(c.LocalScale(), {1, 1, 1});
}

TEST_F(TransformTest, SetParentWithoutKeepingTakesTheLocalValues) {
    Engine::GameObject& loose = scene.CreateObject("loose");
    loose.GetTransform().SetLocalPosition({1, 2, 3});
    p.SetLocalPosition({10, 0, 0});
    loose.SetParent(&parent, false);
    ExpectNear(loose.GetTransform().LocalPosition(), {1, 2, 3});
    // The local values stay as they were, so the world position shifts by the parent's: 10 + 1 =
    // 11.
    ExpectNear(loose.GetTransform().Position(), {11, 2, 3});
}

TEST_F(TransformTest, TransformPointAndInverseWithScale) {
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 3, 1});
    c.SetLocalPosition({1, 0, 0});
    c.SetLocalScale({0.5f, 1, 2});
    // (1,1,1) in the child: scaled (0.5, 1, 2), moved to (1.5, 1, 2) in the parent, scaled by
    // (2, 3, 1) to (3, 3, 2), turned 90 degrees about z to (-3, 3, 2), moved by (1, 2, 3).
    ExpectNear(c.TransformPoint({1, 1, 1}), {-2, 5, 5});
    ExpectNear(c.InverseTransformPoint({-2, 5, 5}), {1, 1, 1});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({-4, 0.25f, 7})), {-4, 0.25f, 7});
    // The child has no turn of its own, so the scales multiply per axis: (2 * 0.5, 3 * 1, 1 * 2).
    ExpectNear(c.LossyScale(), {1, 3, 2});
    // Directions are turned but neither scaled nor moved, so the length stays 1.
    ExpectNear(c.TransformDirection({1, 0, 0}), {0, 1, 0});
}

TEST_F(TransformTest, TranslateAndRotateInLocalAndWorldSpace) {
    p.SetLocalEulerAngles({0, 90, 0});
    c.Translate({0, 0, 1}, Engine::Space::World);
    ExpectNear(c.Position(), {0, 0, 1});
    c.SetLocalPosition({0, 0, 0});
    c.Translate({0, 0, 1}, Engine::Space::Local);
    // The child is unturned, so its own z is the parent's z. In the world this step goes along +x,
    // unlike the one before it.
    ExpectNear(c.LocalPosition(), {0, 0, 1});

    // glm's constructor takes w first, so this is the identity; each turn below starts from the
    // parent's orientation alone.
    c.SetLocalRotation(glm::quat(1, 0, 0, 0));
    c.Rotate({1, 0, 0}, 90.0f, Engine::Space::Local);  // about the child's own x: world -z
    ExpectNear(c.Forward(), {0, -1, 0});
    c.SetLocalRotation(glm::quat(1, 0, 0, 0));
    c.Rotate({0, 0, 1}, 90.0f, Engine::Space::World);  // forward is world +x before the turn
    ExpectNear(c.Forward(), {0, 1, 0});
    c.SetLocalRotation(glm::quat(1, 0, 0, 0));
    c.Rotate(glm::vec3{0, 0, 90}, Engine::Space::Local);  // about its own forward: no change
    ExpectNear(c.Forward(), {1, 0, 0});
    // Right was world -z and moves to +y, which shows that the turn took place although forward
    // did not change.
    ExpectNear(c.Right(), {0, 1, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    p.SetLocalPosition({1, 0, 1});
    p.SetLocalEulerAngles({0, 90, 0});
    // The target is a world point. The child stands at (1, 0, 1), so forward is +z and the
    // parent's turn has to be cancelled out.
    c.LookAt({1, 0, 5});
    ExpectNear(c.Forward(), {0, 0, 1});
    c.LookAt({4, 4, 1});
    // (4, 4, 1) less (1, 0, 1) is (3, 4, 0), of length 5, so forward is (0.6, 0.8, 0).
    ExpectNear(c.Forward(), glm::normalize(glm::vec3(3, 4, 0)));
    ExpectNear(c.Right(), {0, 0, -1});  // up stays on the world-up side
}

TEST_F(TransformTest, EveryChangeOfATransformOrParentIsCountedAndReadsAreNot) {
    // These two hide the fixture's members of the same names.
    Engine::GameObject& parent = Make("Parent");
    Engine::GameObject& child = Make("Child");
    Engine::Transform& t = child.GetTransform();
    // Each entry really alters something, so the test does not settle whether writing an equal
    // value counts.
    const std::function<void()> changes[] = {
        [&] {
            t.SetLocalPosition({1, 0, 0});
        },
        [&] {
            t.SetPosition({2, 0, 0});
        },
        [&] {
            t.SetLocalRotation(Axis(10, {0, 1, 0}));
        },
        [&] {
            t.SetRotation(Axis(20, {0, 1, 0}));
        },
        [&] {
            t.SetLocalEulerAngles({0, 30, 0});
        },
        [&] {
            t.SetEulerAngles({0, 40, 0});
        },
        [&] {
            t.SetLocalScale({2, 2, 2});
        },
        [&] {
            t.Translate({1, 0, 0});
        },
        [&] {
            t.Translate({1, 0, 0}, Engine::Space::World);
        },
        [&] {
            t.Rotate({0, 5, 0});
        },
        [&] {
            t.LookAt({0, 0, 9});
        },
        [&] { child.SetParent(&parent, false); },
        [&] {
            parent.GetTransform().SetPosition({0, 0, 3});
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        const uint64_t before = scene.TransformChanges();
        changes[i]();
        EXPECT_GT(scene.TransformChanges(), before) << i;
    }
    // Reads may work out a placement and keep it, but that must not look like a change to whoever
    // compares the count.
    const uint64_t before = scene.TransformChanges();
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.Forward();
    EXPECT_EQ(scene.TransformChanges(), before);
}

}  // namespace

namespace {

// World placements are kept between reads: every change above an object, made after a read of
// it, must still reach it, whichever kind of change and however deep it is.
TEST_F(TransformTest, ChangesAboveAReadObjectReachItsNextRead) {
    // Makes a chain of three, so that a change at the top has to pass through the middle object to
    // reach the one being read.
    Engine::GameObject& grandchild = scene.CreateObject("grandchild", &child);
    Engine::Transform& g = grandchild.GetTransform();
    g.SetLocalPosition({0, 0, 1});
    Engine::GameObject& other = scene.CreateObject("other");
    other.GetTransform().SetLocalPosition({0, 5, 0});
    // The cases run in order and add up, so each expected position includes all the changes before
    // it.
    const struct {
        const char* change;
        std::function<void()> apply;
        glm::vec3 want;  // the grandchild's world position after it
    } cases[] = {
        {"the top moves",
         [&] {
             p.SetLocalPosition({3, 0, 0});
         },
         {3, 0, 1}},
        {"the middle moves",
         [&] {
             c.SetLocalPosition({0, 1, 0});
         },
         {3, 1, 1}},
        {"the top turns",
         [&] {
             // Below the top the offset is (0, 1, 1). It turns to (1, 1, 0), and with the top at
             // (3, 0, 0) that gives (4, 1, 0).
             p.SetLocalEulerAngles({0, 90, 0});
         },
         {4, 1, 0}},
        {"the top grows",
         [&] {
             // The turned offset doubles to (2, 2, 0), which gives (5, 2, 0).
             p.SetLocalScale({2, 2, 2});
         },
         {5, 2, 0}},
        {"the middle changes parent", [&] { child.SetParent(&other, false); }, {0, 6, 1}},
        {"the new parent moves",
         [&] {
             // The turn and scale of the old parent no longer apply: (1, 5, 0) plus (0, 1, 0) plus
             // (0, 0, 1) is (1, 6, 1).
             other.GetTransform().SetPosition({1, 5, 0});
         },
         {1, 6, 1}},
        {"the object itself moves in world",
         [&] {
             g.SetPosition({7, 7, 7});
         },
         {7, 7, 7}},
    };
    // Here c is the case and hides the fixture's transform; the lambdas above still mean the
    // transform.
    for (const auto& c : cases) {
        ExpectNear(g.Position(), g.Position());  // read, so that a kept placement exists
        c.apply();
        SCOPED_TRACE(c.change);
        ExpectNear(g.Position(), c.want);
        // Both directions must use the new placement: if either still worked from the old one, the
        // point would not come back.
        ExpectNear(g.InverseTransformPoint(g.TransformPoint({1, 2, 3})), {1, 2, 3});
    }
}

}  // namespace
