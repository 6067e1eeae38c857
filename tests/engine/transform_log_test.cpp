/*
 * Checks the scene's record of transform changes that can alter a world position. The log has
 * three parts: a list of moves, a count that also rises for changes not listed, and an epoch that
 * rises when the list starts over. MoveOf runs one change and compares the log before and after
 * it. Turning or scaling an object without children is counted but not listed, since no position
 * depends on it; with children below, the same call is listed under the object that turned.
 */
#include "engine/transform_log.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::Transform;
using Engine::TransformLog;

class TransformLogTest : public Testing::SceneTest {
protected:
    const TransformLog& Log() const { return scene.TransformMoves(); }
    // The one move a change recorded, or none; it must not start the record over.
    std::optional<TransformLog::Move> MoveOf(const std::function<void()>& change) {
        // Taken before the change, because sizes can be compared only within one epoch; after a
        // restart a shorter list would say nothing about what was added.
        const uint64_t epoch = Log().Epoch();
        const size_t before = Log().Moves().size();
        const uint64_t changes = Log().Changes();
        change();
        // These are EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a
        // value and so do not compile in a function that returns one.
        EXPECT_EQ(Log().Epoch(), epoch);
        EXPECT_GT(Log().Changes(), changes);  // still counted
        EXPECT_LE(Log().Moves().size(), before + 1);
        if (Log().Moves().size() == before) return std::nullopt;
        return Log().Moves().back();
    }
};

// The cases run in order on the same three objects and build on each other: after the change of
// parent, "Parent" is a leaf and "Other" no longer is.
TEST_F(TransformLogTest, RecordsWhatCanMoveAWorldPosition) {
    Engine::GameObject& parent = Make("Parent");
    Engine::GameObject& child = Make("Child", &parent);
    Engine::GameObject& other = Make("Other");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    struct Case {
        const char* name;
        std::function<void()> change;
        const Transform* moved;  // null: nothing recorded
        // True when the object's own position may have changed, false when only the objects below
        // it are carried along.
        bool itself;
    };
    const Case cases[] = {
        {"a leaf turns",
         [&] {
             c.SetLocalRotation({0.7f, 0, 0.7f, 0});
         },
         nullptr, false},
        {"a leaf turns in world",
         [&] {
             c.SetEulerAngles({0, 30, 0});
         },
         nullptr, false},
        {"a leaf looks",
         [&] {
             c.LookAt({5, 0, 5});
         },
         nullptr, false},
        {"a leaf rotates",
         [&] {
             c.Rotate({0, 5, 0});
         },
         nullptr, false},
        {"a leaf scales",
         [&] {
             c.SetLocalScale({2, 2, 2});
         },
         nullptr, false},
        {"a leaf moves",
         [&] {
             c.SetLocalPosition({1, 0, 0});
         },
         &c, true},
        {"a leaf moves in world",
         [&] {
             c.SetPosition({1, 2, 0});
         },
         &c, true},
        {"a leaf steps",
         [&] {
             c.Translate({0, -0.1f, 0});
         },
         &c, true},
        {"a parent turns",
         [&] {
             p.SetLocalEulerAngles({0, 90, 0});
         },
         &p, false},
        {"a parent scales",
         [&] {
             p.SetLocalScale({3, 3, 3});
         },
         &p, false},
        {"a parent moves",
         [&] {
             // The child moves too, but a single entry for the parent stands for everything below
             // it.
             p.Translate({0, 0, 4}, Engine::Space::World);
         },
         &p, true},
        {"a leaf changes parent", [&] { child.SetParent(&other, false); }, &c, true},
        {"its old parent turns",
         [&] {
             // The child has left, so a turn that would have been listed before now moves nothing.
             p.Rotate({0, 5, 0});
         },
         nullptr, false},
        {"its new parent turns",
         [&] {
             other.GetTransform().Rotate({0, 5, 0});
         },
         &other.GetTransform(), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto move = MoveOf(each.change);
        ASSERT_EQ(move.has_value(), each.moved != nullptr);
        if (!move) continue;
        EXPECT_EQ(move->transform, each.moved);
        EXPECT_EQ(move->itself, each.itself);
    }
}

TEST_F(TransformLogTest, ATurnOfTheParentMovesTheChildItRecords) {
    Engine::GameObject& parent = Make("Parent");
    Engine::GameObject& child = Make("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 2});
    const auto move = MoveOf([&] { parent.GetTransform().SetLocalEulerAngles({0, 90, 0}); });
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->transform, &parent.GetTransform());
    // The child at (0, 0, 2) swings to (2, 0, 0), though the log names only the parent. Whoever
    // reads an entry has to take the objects below it into account.
    EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-5f);  // it really moved
}

TEST_F(TransformLogTest, StartsOverWhenObjectsAreFreedOrItIsFull) {
    Engine::GameObject& parent = Make("Parent");
    Engine::GameObject& child = Make("Child", &parent);
    Transform& p = parent.GetTransform();
    p.SetPosition({1, 0, 0});
    ASSERT_FALSE(Log().Moves().empty());
    uint64_t epoch = Log().Epoch();

    // Destroy only queues the child; it is freed in ApplyDestroys.
    scene.Destroy(child);
    p.SetPosition({2, 0, 0});  // queued destroys keep the record
    EXPECT_EQ(Log().Epoch(), epoch);
    scene.ApplyDestroys();
    // Entries point at transforms, so the list is emptied when objects are freed and no entry is
    // left pointing at one that is gone.
    EXPECT_GT(Log().Epoch(), epoch);
    EXPECT_TRUE(Log().Moves().empty());
    EXPECT_FALSE(MoveOf([&] { p.Rotate({0, 5, 0}); }));  // the freed child was its last

    epoch = Log().Epoch();
    // The list is empty at this point, so these moves fill it exactly to the limit without a
    // restart.
    for (size_t i = 0; i < TransformLog::MAX_MOVES; ++i) p.Translate({0.001f, 0, 0});
    EXPECT_EQ(Log().Epoch(), epoch);
    EXPECT_EQ(Log().Moves().size(), TransformLog::MAX_MOVES);
    // One move past the limit starts a new epoch, and that move becomes the first entry of the new
    // list instead of being lost.
    p.Translate({0.001f, 0, 0});
    EXPECT_GT(Log().Epoch(), epoch);
    ASSERT_EQ(Log().Moves().size(), 1u);
    EXPECT_EQ(Log().Moves()[0].transform, &p);
}

}  // namespace
