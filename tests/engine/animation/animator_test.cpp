/*
 * Drives an animator from a small controller read from JSON and checks its states, parameters and
 * clip events. A test sets parameters by hashed name, advances time through whole frames or direct
 * steps, then reads the current state and the values that a recorder on the same object received.
 * The main rules are that a trigger is spent by one transition, that an event fires once each time
 * the clip passes it, whatever the step, and that switching the object off and on starts
 * everything afresh. A last test builds the animator from a template.
 */
#include "engine/animation/animator.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator_controller_reader.h"
#include "engine/animation/animator_system.h"
#include "engine/template/template_pool.h"
#include "tests/support/template_fixture.h"

namespace {

using ::testing::ElementsAre;

// Idle loops; a trigger leads to Attack, whose one-second clip hits at 40 %, then back to Idle.
constexpr const char* kController = R"({
  "parameters": [
    { "name": "Attack", "type": "trigger" },
    { "name": "Moving", "type": "bool" },
    { "name": "Random", "type": "int", "default": 2 },
    { "name": "AttackSpeed", "type": "float", "default": 1 }
  ],
  "clips": [
    { "name": "idle", "length": 2, "loop": true },
    { "name": "walk", "length": 0.5, "loop": true, "events": [ { "time": 0.2, "value": 7 } ] },
    { "name": "attack", "length": 1, "events": [ { "time": 0.4, "value": 1 } ] }
  ],
  "states": [
    { "name": "Idle", "clip": "idle",
      "transitions": [ { "to": "Walk", "conditions": [ { "parameter": "Moving", "mode": "If" } ] } ] },
    { "name": "Walk", "clip": "walk",
      "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Moving", "mode": "IfNot" } ] } ] },
    { "name": "Attack", "clip": "attack", "speedParameter": "AttackSpeed",
      "transitions": [ { "to": "Idle", "exitTime": 1 } ] }
  ],
  "anyStateTransitions": [
    { "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" } ], "canTransitionToSelf": false }
  ]
})";

const int kAttack = Engine::Animator::StringToHash("Attack");
const int kMoving = Engine::Animator::StringToHash("Moving");
const int kRandom = Engine::Animator::StringToHash("Random");
const int kSpeed = Engine::Animator::StringToHash("AttackSpeed");
const int kIdle = Engine::Animator::StringToHash("Idle");
const int kWalk = Engine::Animator::StringToHash("Walk");
// Equal to kAttack, since the parameter and the state share a name; the call it is passed to
// decides which of the two is meant.
const int kAttackState = Engine::Animator::StringToHash("Attack");

class Recorder : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    std::vector<int> events;
    std::function<void(int)> also;
    void OnAnimationEvent(int value) override {
        // Recorded before the hook runs, so an event still counts when the hook makes the animator
        // leave the state.
        events.push_back(value);
        if (also) also(value);
    }
};

Engine::AnimatorController Read(const char* text) {
    std::vector<std::string> errors;
    auto controller = Engine::ReadAnimatorController("test", text, "test.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A text that fails to read gives an empty controller, and the expectation above has by then
    // marked the test as failed.
    return controller.value_or(Engine::AnimatorController{});
}

class AnimatorTest : public Testing::SceneTest {
protected:
    AnimatorTest() {
        // The animator keeps this pointer rather than a copy, so a test may still edit the
        // controller's clips afterwards. The members below are initialised before this body runs,
        // so body and animator already exist.
        animator.SetController(&controller);
        recorder = &body.AddComponent<Recorder>();
    }
    // Straight to the animators: the frame loop would cap a long frame at a third of a second.
    void Step(int count, float seconds) {
        for (int i = 0; i < count; ++i) scene.Animators().Step(seconds);
    }
    // Counts only value 1, the attack's hit; the walk clip sends 7.
    int Hits() const {
        return static_cast<int>(std::count(recorder->events.begin(), recorder->events.end(), 1));
    }

    Engine::AnimatorController controller = Read(kController);
    Engine::GameObject& body = Make("body");
    Engine::Animator& animator = body.AddComponent<Engine::Animator>();
    Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithTheDefaultValues) {
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.GetInteger(kRandom), 2);
    EXPECT_EQ(animator.GetFloat(kSpeed), 1.0f);
    EXPECT_FALSE(animator.GetBool(kMoving));
    RunFrames(30);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-4f);  // half a second of a two-second clip
}

TEST_F(AnimatorTest, OneTriggerCausesOneTransition) {
    animator.SetTrigger(kAttack);
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateHash(), kAttackState);
    RunFrames(60);  // the clip ends and the state leaves for Idle; the trigger was used up
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    RunFrames(60);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_EQ(Hits(), 1);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionCanUseItAndResetTriggerDropsIt) {
    animator.SetTrigger(kAttack);
    RunFrames(1);
    animator.SetTrigger(kAttack);  // Attack cannot go to itself: kept for later
    // A second is 60 frames, so 62 finish the first play, pass through Idle and let the kept
    // trigger start the second. That play has not reached 0.4 s yet, hence still one hit.
    RunFrames(62);
    EXPECT_EQ(animator.CurrentStateHash(), kAttackState);
    EXPECT_EQ(Hits(), 1);
    RunFrames(62);
    EXPECT_EQ(Hits(), 2);
    animator.SetTrigger(kAttack);
    animator.ResetTrigger(kAttack);
    RunFrames(120);
    EXPECT_EQ(Hits(), 2);
}

TEST_F(AnimatorTest, BoolsLeadBothWays) {
    animator.SetBool(kMoving, true);
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateHash(), kWalk);
    // Unlike a trigger, a bool is not used up by the transition, so the way back has to clear it.
    animator.SetBool(kMoving, false);
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
}

TEST_F(AnimatorTest, TheHitFiresOncePerPlayAtAnySpeedAndStep) {
    struct Case {
        float attackSpeed;
        float step;  // seconds a frame
        int frames;  // enough for one play
        const char* name;
    };
    // The frames cover one play plus the start: at speed 3 the one-second clip takes 20 frames,
    // and 21 are given. With the 1.5 second step, the single step that takes the trigger must also
    // carry the clip past its hit. In the last case each step advances the clip by 0.75 s, so the
    // first passes 0.4 and the second passes the end.
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 61, "speed 1"},
        {3.0f, 1.0f / 60.0f, 21, "speed 3"},
        {1.0f, 1.5f, 1, "a step longer than the clip"},
        {3.0f, 0.25f, 2, "fast and coarse"},
    };
    for (const Case& c : cases) {
        // Off and on returns the animator to Idle and its parameters to their defaults, so the
        // attack speed has to be set after this.
        body.SetActive(false);
        body.SetActive(true);
        recorder->events.clear();
        animator.SetFloat(kSpeed, c.attackSpeed);
        for (int play = 0; play < 3; ++play) {
            animator.SetTrigger(kAttack);
            Step(c.frames, c.step);
            EXPECT_EQ(Hits(), play + 1) << c.name << ", play " << play;
            Step(2, 1.0f / 60.0f);  // back to Idle
            // Attack cannot go to itself, so the next play's trigger works at once only if the
            // state is Idle again; going on without that would spoil the later counts.
            ASSERT_EQ(animator.CurrentStateHash(), kIdle) << c.name;
        }
    }
}

TEST_F(AnimatorTest, ALoopingClipPassingItsEventTwiceInOneStepFiresTwice) {
    animator.SetBool(kMoving, true);
    Step(1, 0.1f);  // Walk, 0.1 s into its half-second loop
    // The event at 0.2 has not been reached yet; clearing makes sure the list holds only what the
    // next step fires.
    recorder->events.clear();
    Step(1, 0.9f);  // 0.1 .. 1.0 passes 0.2 and 0.7
    EXPECT_THAT(recorder->events, ElementsAre(7, 7));
}

TEST_F(AnimatorTest, LeavingTheStateBeforeTheEventFiresNothing) {
    animator.SetTrigger(kAttack);
    RunFrames(10);  // a sixth of the clip
    // Play changes the state at once, with no transition or condition. The attack stood at about
    // 0.17 s, short of its hit at 0.4.
    animator.Play(kIdle);
    RunFrames(120);
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
}

TEST_F(AnimatorTest, AReceiverThatLeavesTheStateStopsTheRestOfTheStep) {
    // The second event also carries 1, so it would show up as another hit if the step went on
    // after the first had left the state.
    controller.clips[2].events.push_back({0.6f, 1});
    recorder->also = [this](int) { animator.Play(kIdle); };
    animator.SetTrigger(kAttack);
    Step(1, 1.0f / 60.0f);
    Step(1, 0.9f);  // passes 0.4 and 0.6; the first sends it back to Idle
    EXPECT_EQ(Hits(), 1);
}

TEST_F(AnimatorTest, AnAnimatorSwitchedOffNeitherAdvancesNorFiresAndRestartsWhenOn) {
    animator.SetTrigger(kAttack);
    // Moved away from its default of 2, so that reading 2 after the restart proves the parameters
    // were reset.
    animator.SetInteger(kRandom, 0);
    RunFrames(1);
    const float before = animator.NormalizedTime();
    body.SetActive(false);
    RunFrames(120);
    EXPECT_EQ(animator.NormalizedTime(), before);
    EXPECT_EQ(Hits(), 0);
    // A switched-off animator is no longer among those the system steps, which is why its time
    // stands still.
    EXPECT_EQ(scene.Animators().Count(), 0u);
    body.SetActive(true);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
    EXPECT_EQ(animator.GetInteger(kRandom), 2);
    // Long enough for an attack to hit; none does, so neither the interrupted play nor its trigger
    // survived the restart.
    RunFrames(120);
    EXPECT_EQ(Hits(), 0);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnOncePerIdAndChangeNothing) {
    const int missing = Engine::Animator::StringToHash("Missing");
    animator.SetFloat(missing, 1.0f);
    animator.SetFloat(missing, 2.0f);
    animator.SetBool(kRandom, true);  // an int, not a bool
    animator.Play(missing);
    // The two SetFloat calls on the same id share one warning, the SetBool of the wrong type adds
    // one, and Play of an unknown state adds the third.
    EXPECT_EQ(log.Lines(Engine::LogType::Warning).size(), 3u);
    EXPECT_EQ(animator.GetInteger(kRandom), 2);
    EXPECT_EQ(animator.CurrentStateHash(), kIdle);
}

class AnimatorTemplateTest : public Testing::TemplateTest {};

TEST_F(AnimatorTemplateTest, ATemplateNamesItsControllerAsAnAssetAndClonesStartAfresh) {
    Engine::AnimatorController controller = Read(kController);
    library.AddAsset("animators/body", controller);
    Engine::GameObject& prefab = LoadClean("soldier", R"({
      "components": [ { "type": "Animator", "controller": { "asset": "animators/body" }, "speed": 2 } ]
    })");
    Engine::GameObject& soldier =
        scene.Templates().Take(prefab, nullptr, {}, glm::quat(1, 0, 0, 0));
    auto* animator = soldier.GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The clone points at the registered controller itself, not at a copy.
    EXPECT_EQ(animator->Controller(), &controller);
    EXPECT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(animator->CurrentStateHash(), kIdle);
    // Half a second at speed 2 is one second of the two-second idle clip, so the time reads 0.5.
    RunFrames(30);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);  // twice as fast
}

}  // namespace
