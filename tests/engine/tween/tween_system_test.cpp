/*
 * Drives the scene's tween system with fixed frames of game time and looks at what the targets and
 * callbacks show afterwards. A test starts tweens through the system, sets them up by chaining on
 * the returned handle, steps the scene, then reads transforms, colours or the log of callbacks.
 * Single tweens come first, then kills, sequences, paths and time scale, and then targets that go
 * away and callbacks that change the system while it is stepping. Start values are read when a
 * tween begins to run, so the order of frames and position changes matters throughout.
 */
#include "engine/tween/tween_system.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/display/mesh_renderer.h"
#include "engine/template/template_pool.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/template_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 0.1f;  // seconds a test frame; tenths keep the times readable

class TweenTest : public Testing::TemplateTest {
protected:
    Engine::TweenSystem& tweens = scene.Tweens();
    Engine::GameObject& box = Make("box");
    // Filled by the callbacks from Say in the order they run, so a test can check order and
    // absence as well as count.
    std::vector<std::string> said;

    void Frames(int count) { RunFrames(count, kFrame); }
    // The text is copied into the callback, but the fixture is held by pointer, so the callback
    // must not run after the test object is gone.
    std::function<void()> Say(std::string what) {
        return [this, what] { said.push_back(what); };
    }
};

TEST_F(TweenTest, MovesFromWhereTheObjectIsWhenItStartsAfterItsDelay) {
    tweens.Move(box, {10, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear).SetDelay(0.5f);
    Frames(3);  // 0.3 s: still waiting
    // Moving the box during the delay shows when the start is read. Had it been taken at the call
    // to Move, x would be 10 * 0.3 = 3 at 0.8 s instead of 2 + 8 * 0.3 = 4.4.
    box.GetTransform().SetPosition({2, 0, 0});
    Testing::ExpectNear(box.GetTransform().Position(), {2, 0, 0}, 1e-6f);
    Frames(5);  // 0.8 s: started at 0.5 from x = 2, 0.3 s in
    Testing::ExpectNear(box.GetTransform().Position(), {2 + 8 * 0.3f, 0, 0}, 1e-4f);
    Frames(10);
    Testing::ExpectNear(box.GetTransform().Position(), {10, 0, 0}, 1e-6f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, EasesAndCustomEaseFunctionsShapeTheWay) {
    Engine::GameObject& other = Make("other");
    Engine::GameObject& third = Make("third");
    tweens.LocalMove(box, {0, 4, 0}, 1.0f);  // OutQuad unless told otherwise
    tweens.Scale(other, {3, 3, 3}, 1.0f).SetEase(Engine::Ease::InQuad);
    // A custom ease gets the elapsed time and the duration in seconds and returns the fraction of
    // the way, so it does its own division.
    tweens.Move(third, {0, 0, 8}, 2.0f).SetEase([](float elapsed, float duration) {
        return (elapsed / duration) * (elapsed / duration);
    });
    // At 0.5 s OutQuad is at 0.75 and InQuad at 0.25, while the custom ease, only a quarter
    // through its 2 s, gives 0.25 * 0.25 = 0.0625.
    Frames(5);
    EXPECT_NEAR(box.GetTransform().LocalPosition().y, 4 * 0.75f, 1e-4f);
    EXPECT_NEAR(other.GetTransform().LocalScale().x, 1 + 2 * 0.25f, 1e-4f);
    EXPECT_NEAR(third.GetTransform().Position().z, 8 * 0.0625f, 1e-4f);
}

TEST_F(TweenTest, KillingWithCompletionEndsAtTheEndAndCompletesOnceWithoutNever) {
    for (const bool complete : {true, false}) {
        int completions = 0;
        // The first pass leaves the box at x = 4, where the second would have no way to go, so
        // each pass starts again from the origin.
        box.GetTransform().SetPosition({0, 0, 0});
        Engine::Tween tween =
            tweens.Move(box, {4, 0, 0}, 1.0f).OnComplete([&completions] { ++completions; });
        Frames(2);
        // At 0.2 s OutQuad is at 1 - 0.8 * 0.8 = 0.36, so x is about 1.44; a kill without
        // completion must leave the box there.
        const float before = box.GetTransform().Position().x;
        tween.Kill(complete);
        tween.Kill(complete);  // a second kill finds nothing
        // Long enough for the tween to have finished by itself, so a kill that did not hold would
        // show as a moved box or a further completion.
        Frames(20);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, complete ? 1 : 0) << complete;
        EXPECT_FLOAT_EQ(box.GetTransform().Position().x, complete ? 4.0f : before) << complete;
    }
}

TEST_F(TweenTest, KillsByIdOrTargetReachOnlyTheirOwn) {
    Engine::GameObject& other = Make("other");
    auto& label = Make("label").AddComponent<Engine::Label>();
    tweens.Move(box, {1, 0, 0}, 1.0f).SetId("Anim7").OnComplete(Say("box"));
    tweens.Scale(box, {2, 2, 2}, 1.0f).SetId(7).OnComplete(Say("box scale"));
    tweens.Move(other, {1, 0, 0}, 1.0f).SetId("Anim8").OnComplete(Say("other"));
    tweens.Fade(label, 0.0f, 1.0f).OnComplete(Say("label"));
    // A value tween has no object of its own; the link is what lets KillTweensOf(box) find it
    // below.
    tweens.Value(0, 1, 1.0f, [](float) {}).SetLink(box).OnComplete(Say("linked"));

    EXPECT_EQ(tweens.Kill("Anim7", true), 1);
    EXPECT_THAT(said, ElementsAre("box"));
    // Killed without completion, so "box scale" is missing from what is said from here on.
    EXPECT_EQ(tweens.Kill(7), 1);  // a number is not the name "7"
    EXPECT_EQ(tweens.Kill("Anim7"), 0);
    // Both of the box's own tweens are already gone by now, so a count of 1 can come only from the
    // link.
    EXPECT_EQ(tweens.KillTweensOf(box, true), 1);  // the linked value tween
    EXPECT_EQ(tweens.KillTweensOf(label, true), 1);
    EXPECT_THAT(said, ElementsAre("box", "linked", "label"));
    EXPECT_FLOAT_EQ(label.color.w, 0.0f);
    // Only the move of the other object has escaped the kills, and it completes in the frames that
    // follow.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(10);
    EXPECT_THAT(said, ElementsAre("box", "linked", "label", "other"));
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacksInTime) {
    Engine::GameObject& other = Make("other");
    std::vector<std::pair<std::string, float>> log;
    // Logs the game time at which each callback runs, so the test checks the moment as well as the
    // order.
    const auto at = [&](std::string what) {
        return [&log, this, what] {
            log.emplace_back(what, static_cast<float>(scene.GetTime().GameTime()));
        };
    };
    Engine::Sequence sequence = tweens.CreateSequence();
    // Append and AppendInterval push the end of the sequence on, and Join starts together with the
    // part appended before it. Insert places its tween at a fixed time: 0.2 s in, for 0.2 s, so it
    // ends at 0.4 while the first move is still running.
    sequence
        .Append(tweens.Move(box, {1, 0, 0}, 0.5f).OnComplete(at("move")))     // 0 .. 0.5
        .Join(tweens.Scale(box, {2, 2, 2}, 0.3f).OnComplete(at("scale")))     // 0 .. 0.3
        .AppendInterval(0.2f)                                                 // 0.5 .. 0.7
        .AppendCallback(at("callback"))                                       // 0.7
        .Append(tweens.Move(other, {0, 1, 0}, 0.4f).OnComplete(at("other")))  // 0.7 .. 1.1
        .Insert(0.2f, tweens.Value(0, 1, 0.2f, [](float) {}).OnComplete(at("insert")))
        .InsertCallback(1.0f, at("late callback"));
    sequence.OnComplete(at("sequence"));
    // The appended parts add up to 0.5 + 0.2 + 0.4 = 1.1; the joined and inserted ones end earlier
    // and add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.1f);
    Frames(1);  // the first step is 0.1 s, taken in the frame ending at 0.1
    Frames(14);
    // The order is by time, not by when a part was added. The last move and the sequence share 1.1
    // s, and there the part completes before the whole.
    const std::vector<std::pair<std::string, float>> want = {
        {"scale", 0.3f},         {"insert", 0.4f}, {"move", 0.5f},    {"callback", 0.7f},
        {"late callback", 1.0f}, {"other", 1.1f},  {"sequence", 1.1f}};
    ASSERT_EQ(log.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log[i].first, want[i].first);
        EXPECT_NEAR(log[i].second, want[i].second, 1e-4f) << want[i].first;
    }
    Testing::ExpectNear(other.GetTransform().Position(), {0, 1, 0}, 1e-6f);
}

TEST_F(TweenTest, ALaterPartStartsFromWhereAnEarlierOneLeftTheObject) {
    // as the flying coins of a claim: out to a point, then on to the counter
    auto& rect = Make("coin").AddComponent<Engine::RectTransform>();
    // Both tweens are made before either runs. If the second took its start on being made, it
    // would set out from the untouched position instead of {100, 50}.
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, tweens.AnchorPos(rect, {100, 50}, 0.3f).SetEase(Engine::Ease::Linear))
        .Insert(0.3f, tweens.AnchorPos(rect, {0, 0}, 0.2f).SetEase(Engine::Ease::Linear));
    // At 0.4 s the second part is 0.1 s into its 0.2 s, halfway from {100, 50} back to the origin:
    // {50, 25}.
    Frames(4);  // 0.1 s into the second part
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 25.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(rect.AnchoredPosition().x, 0.0f, 1e-4f);
}

TEST_F(TweenTest, CompletingASequenceRunsItsRemainingPartsInOrderOnce) {
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.Move(box, {1, 0, 0}, 0.5f).OnComplete(Say("first")))
        .AppendCallback(Say("callback"))
        .Append(tweens.Move(box, {1, 5, 0}, 0.5f).OnComplete(Say("second")));
    sequence.OnComplete(Say("sequence"));
    // At 0.6 s the first move and the callback, both due at 0.5, have run and the second move is
    // 0.1 s in. The kill then has only "second" and "sequence" left to say, and the first two must
    // not come again.
    Frames(6);
    sequence.Kill(true);
    Frames(10);
    EXPECT_THAT(said, ElementsAre("first", "callback", "second", "sequence"));
    Testing::ExpectNear(box.GetTransform().Position(), {1, 5, 0}, 1e-6f);
}

TEST_F(TweenTest, APathPassesItsWayPointsAndEndsOnTheLast) {
    const std::vector<glm::vec3> wayPoints = {{0, 2, 2}, {3, 0, 4}, {6, 1, 0}};
    tweens.Path(box, wayPoints, 1.0f).SetEase(Engine::Ease::Linear);
    std::vector<float> nearest(wayPoints.size(), 1e9f);
    for (int frame = 0; frame < 1000; ++frame) {
        // The straight lines between the way points alone add up to about 9.2 units in 1 s, so a 1
        // ms step moves the box by about a hundredth of a unit. The 0.03 allowed below leaves room
        // for a way point that falls between two frames.
        RunFrames(1, 0.001f);
        for (size_t i = 0; i < wayPoints.size(); ++i) {
            nearest[i] =
                std::min(nearest[i], glm::distance(box.GetTransform().Position(), wayPoints[i]));
        }
    }
    for (size_t i = 0; i < wayPoints.size(); ++i) EXPECT_LT(nearest[i], 0.03f) << i;
    Testing::ExpectNear(box.GetTransform().Position(), wayPoints.back(), 1e-6f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Engine::GameObject& other = Make("other");
    tweens.Move(box, {1, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear).SetUnscaled();
    tweens.Move(other, {1, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear);
    scene.GetTime().SetTimeScale(0.5f);
    // 0.4 s of real time is 0.2 s of game time at half speed, so the two boxes part at 0.4 and
    // 0.2.
    Frames(4);
    EXPECT_NEAR(box.GetTransform().Position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(other.GetTransform().Position().x, 0.2f, 1e-4f);
    scene.GetTime().SetTimeScale(0.0f);  // a paused game
    // With the scale at 0 the unscaled tween still covers its last 0.6 s, while the other stays at
    // 0.2.
    Frames(6);
    EXPECT_NEAR(box.GetTransform().Position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(other.GetTransform().Position().x, 0.2f, 1e-4f);
}

TEST_F(TweenTest, ATweenOfARecycledOrDestroyedTargetIsDroppedSilently) {
    Engine::GameObject& prefab = Make("prefab");
    prefab.AddComponent<Engine::MeshRenderer>();
    prefab.MarkTemplateAsset();
    Engine::TemplatePool& pool = scene.Templates();
    Engine::GameObject& soldier = pool.Take(prefab, nullptr, {}, glm::quat(1, 0, 0, 0));
    auto& renderer = *soldier.GetComponent<Engine::MeshRenderer>();
    Engine::Tween push = tweens.Move(soldier, {5, 0, 0}, 1.0f).OnComplete(Say("push"));
    tweens.Fade(renderer, 0.0f, 1.0f).OnComplete(Say("fade"));
    Engine::Tween gone = tweens.Scale(box, {2, 2, 2}, 1.0f).OnComplete(Say("gone"));
    Engine::GameObject& bystander = Make("bystander");
    // The target here is the bystander, which lives on; only the linked soldier goes away, and
    // that alone must end the tween.
    Engine::Tween linked =
        tweens.Move(bystander, {3, 0, 0}, 1.0f).SetLink(soldier).OnComplete(Say("linked"));
    Frames(2);
    pool.Return(soldier);
    scene.Destroy(box);
    // Taken again before any frame has run, so the system has had no step in which to see the
    // soldier missing. A check of the address alone would let the old push carry on into the new
    // life.
    Engine::GameObject& again = pool.Take(prefab, nullptr, {}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(&again, &soldier);  // the same instance, in its next life
    // Position and alpha are set afresh so that a single late step of the old move or fade would
    // show in the checks at the end.
    again.GetTransform().SetPosition({0, 0, 0});
    renderer.color.w = 1.0f;
    Frames(20);
    EXPECT_FALSE(push.IsActive());
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FALSE(linked.IsActive());  // dropped with the object it is linked to
    EXPECT_LT(bystander.GetTransform().Position().x, 3.0f);
    EXPECT_TRUE(said.empty());
    Testing::ExpectNear(again.GetTransform().Position(), {0, 0, 0}, 1e-6f);
    EXPECT_EQ(renderer.color.w, 1.0f);
    push.Kill(true);  // on a dropped tween: nothing
    EXPECT_TRUE(said.empty());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringAStep) {
    Engine::GameObject& other = Make("other");
    Engine::Tween second;
    tweens.Move(box, {1, 0, 0}, 0.2f).OnComplete([&] {
        // The handle is assigned from inside the callback, and both it and the system are captured
        // by reference, so they have to outlive the frames below.
        second = tweens.Move(other, {2, 0, 0}, 0.2f).SetEase(Engine::Ease::Linear);
        tweens.KillTweensOf(box);  // itself, already complete
    });
    // The first move ends in the second frame, so the new tween is made in the middle of that
    // step. It takes its first 0.1 s in the third frame, which is half of its 0.2 s: x = 1.
    Frames(2);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(other.GetTransform().Position().x, 0.0f);  // made during the step: starts next
    Frames(1);
    EXPECT_NEAR(other.GetTransform().Position().x, 1.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, ColoursFadesRotationsAndValuesReachTheirEnds) {
    auto& mesh = box.AddComponent<Engine::MeshRenderer>();
    auto& label = Make("label").AddComponent<Engine::Label>();
    auto& group = Make("group").AddComponent<Engine::CanvasGroup>();
    mesh.color = {1, 1, 1, 1};
    float value = 0.0f;
    tweens.Color(mesh, {0, 0.5f, 1, 0.5f}, 0.5f);
    tweens.Fade(label, 0.25f, 0.5f);
    tweens.Fade(group, 0.0f, 0.5f);
    tweens.LocalRotate(box, {0, 90, 0}, 0.5f);
    tweens.Value(65, 40, 0.5f, [&value](float v) { value = v; });
    // Five frames make up exactly the 0.5 s duration. The colours and the group's alpha are
    // compared without tolerance, so the last step must land on the end value itself.
    Frames(5);
    EXPECT_EQ(mesh.color, glm::vec4(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(label.color, glm::vec4(1, 1, 1, 0.25f));  // a fade keeps the colour
    EXPECT_EQ(group.alpha, 0.0f);
    Testing::ExpectNear(box.GetTransform().LocalEulerAngles(), {0, 90, 0}, 1e-3f);
    EXPECT_FLOAT_EQ(value, 40.0f);
}

}  // namespace

namespace {

TEST_F(TweenTest, ManyTweensMadeInsideCallbacksLeaveTheRunningOnesOnTime) {
    // enough new tweens to move every record the system holds
    std::vector<Engine::GameObject*> targets;
    for (int i = 0; i < 300; ++i) targets.push_back(&Make("target"));
    const auto spawn = [&] {
        for (Engine::GameObject* target : targets) tweens.Move(*target, {0, 1, 0}, 0.1f);
    };
    // Counts the calls of the setter so that only the first one spawns; otherwise each step would
    // add another 300 tweens.
    int setterCalls = 0;
    Engine::Sequence sequence = tweens.CreateSequence();
    // The callback is due at 0, the value runs to 0.2 s and the move from there to 0.4 s, which is
    // the four frames stepped below.
    sequence.AppendCallback(spawn)
        .Append(tweens
                    .Value(0, 1, 0.2f,
                           [&](float) {
                               // This runs while the value tween itself is being stepped. A
                               // reference to its record held across the call would dangle once
                               // the new tweens make the storage move, and the later parts would
                               // be late or lost.
                               if (setterCalls++ == 0) spawn();
                           })
                    .OnComplete(Say("value")))
        .Append(tweens.Move(box, {2, 0, 0}, 0.2f).OnComplete(Say("move")));
    sequence.OnComplete(Say("sequence"));
    Frames(4);
    EXPECT_THAT(said, ElementsAre("value", "move", "sequence"));
    Testing::ExpectNear(box.GetTransform().Position(), {2, 0, 0}, 1e-6f);
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(targets.back()->GetTransform().Position().y, 1.0f);
}

}  // namespace
