/*
 * Loads the shipped animators and soldier templates and checks that they fit together. The
 * fixture's constructor registers the component types, loads the animators, hands them to the
 * template library and then reads the soldier files, so a file that fails to load shows up in each
 * test that uses the fixture. Two tests drive bare bodies through the animator system at 60 steps
 * a second and read the events a recorder has kept. The last one runs no frames: it compares the
 * loaded templates with a table of kinds and teams and follows the pointers inside them.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/base_components.h"
#include "battle/animation_event.h"
#include "battle/base_melee_unit.h"
#include "battle/base_unit.h"
#include "battle/battle_components.h"
#include "battle/ranger_units.h"
#include "core/core_components.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/animation/animator_system.h"
#include "engine/display/mesh_renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/paths.h"
#include "tests/support/template_fixture.h"

namespace {

using Varnel::UnitTeam;
using Varnel::UnitType;

const int kAttack = Engine::Animator::StringToHash("Attack");
const int kDead = Engine::Animator::StringToHash("Dead");
const int kRandom = Engine::Animator::StringToHash("Random");
const int kMoving = Engine::Animator::StringToHash("Moving");
const int kIdleState = Engine::Animator::StringToHash("Idle");
// Same string as kDead and so the same number; this one is compared with a state, the other is set
// as a parameter.
const int kDeadState = Engine::Animator::StringToHash("Dead");

// Sits on the same object as the animator and keeps the event values in order of arrival, so a
// test can check how many came as well as which.
class Recorder : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    std::vector<int> events;
    void OnAnimationEvent(int value) override { events.push_back(value); }
};

// The shipped animators and templates, loaded as the game loads them.
class SoldierContentTest : public Testing::TemplateTest {
protected:
    SoldierContentTest() {
        // The types are registered before any template that names them is read.
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBaseComponents();
        Varnel::RegisterBattleComponents();
        const std::filesystem::path content = Engine::DefaultContentDir();
        const std::vector<std::string> animatorErrors =
            animators.LoadDirectory(content / "animators");
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(animatorErrors.empty()) << animatorErrors.front();
        // Comes before the templates load: the last test expects their animators to hold the very
        // controller that animators.Find returns.
        animators.AddAssetsTo(library);
        // The soldiers alone: the scenes name components of the executables.
        for (const auto& entry :
             std::filesystem::directory_iterator(content / "templates" / "soldiers")) {
            // The key is the folder plus the file name without its extension, which gives names
            // such as "soldiers/ally_archer" that the last test looks up.
            const std::string name = "soldiers/" + entry.path().stem().string();
            const Engine::TemplateLoadResult result = library.LoadFile(name, entry.path());
            EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        }
    }

    // A body on the soldier controller, stepped straight through the animators.
    Engine::Animator& Body(Recorder*& recorder) {
        Engine::GameObject& body = Make("Body");
        Engine::Animator& animator = body.AddComponent<Engine::Animator>();
        animator.SetController(animators.Find("soldier"));
        recorder = &body.AddComponent<Recorder>();
        return animator;
    }
    // Advances the animator system and nothing else, for all bodies in the scene at once.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.Animators().Step(1.0f / 60.0f);
    }

    Engine::AnimatorControllerLibrary animators;
};

TEST_F(SoldierContentTest, EveryAttackVariantHitsOnceAndReturnsToIdle) {
    for (int variant = 0; variant < 3; ++variant) {
        Recorder* recorder = nullptr;
        Engine::Animator& animator = Body(recorder);
        // Variant and trigger are both set before the first step, so no step sees one without the
        // other. Each pass uses a new body with an empty recorder; the earlier bodies stay in the
        // scene and are stepped along.
        animator.SetInteger(kRandom, variant);
        animator.SetTrigger(kAttack);
        // 90 frames are 1.5 s, which leaves half a second after the longest clip for the way back
        // to idle.
        Step(90);  // the longest clip lasts one second
        // The braces make a list of one element with the value 1, so a second hit fails as surely
        // as a missing one.
        EXPECT_EQ(recorder->events, std::vector<int>{1}) << "variant " << variant;
        EXPECT_EQ(animator.CurrentStateHash(), kIdleState) << "variant " << variant;
    }
}

TEST_F(SoldierContentTest, ADeadBodyNeverAttacksAgain) {
    Recorder* recorder = nullptr;
    Engine::Animator& animator = Body(recorder);
    animator.SetBool(kMoving, true);
    animator.SetTrigger(kAttack);  // the killing blow lands while the attack is still pending
    animator.SetTrigger(kDead);
    // Three seconds without a step in between the triggers: an attack that was merely put off
    // would have raised its event by now.
    Step(180);
    EXPECT_EQ(animator.CurrentStateHash(), kDeadState);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(SoldierContentTest, EverySoldierTemplateHasItsKindTeamAgentAndFiveAnimatedBodies) {
    struct Case {
        const char* name;
        UnitType type;
        UnitTeam team;
    };
    std::vector<Case> cases;
    // Two teams times six kinds give twelve cases.
    for (UnitTeam team : {UnitTeam::Ally, UnitTeam::Enemy}) {
        const bool ally = team == UnitTeam::Ally;
        cases.push_back({ally ? "soldiers/ally_infantry" : "soldiers/enemy_infantry",
                         UnitType::Infantry, team});
        cases.push_back(
            {ally ? "soldiers/ally_archer" : "soldiers/enemy_archer", UnitType::Archer, team});
        cases.push_back(
            {ally ? "soldiers/ally_tanker" : "soldiers/enemy_tanker", UnitType::Tanker, team});
        cases.push_back(
            {ally ? "soldiers/ally_cannon" : "soldiers/enemy_cannon", UnitType::Cannon, team});
        cases.push_back(
            {ally ? "soldiers/ally_hammer" : "soldiers/enemy_hammer", UnitType::Hammer, team});
        cases.push_back(
            {ally ? "soldiers/ally_sniper" : "soldiers/enemy_sniper", UnitType::Sniper, team});
    }
    const Engine::AnimatorController* soldier = animators.Find("soldier");
    // Stops here because a null controller would compare equal to an animator that has none.
    ASSERT_NE(soldier, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* root = library.Find(c.name);
        ASSERT_NE(root, nullptr);
        // Looked up by the base class; the concrete class is found by the casts further down.
        const auto* unit = root->GetComponent<Varnel::BaseUnit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->unitType(), c.type);
        EXPECT_EQ(unit->unitTeam, c.team);
        EXPECT_FALSE(unit->isBuilding);
        ASSERT_NE(unit->m_NavAgent, nullptr);
        EXPECT_EQ(unit->m_NavAgent, root->GetComponent<Engine::NavAgent>());
        // An agent that stopped at this distance or further out would halt before its unit is
        // close enough to count as arrived.
        EXPECT_LT(unit->m_NavAgent->stoppingDistance, Varnel::BaseUnit::REACH_TARGET_DISTANCE);
        ASSERT_EQ(unit->m_BodyStageObjs.size(), 5u);
        // Starting from zero also makes the first stage prove that its scale is positive.
        float lastScale = 0.0f;
        for (size_t stage = 0; stage < unit->m_BodyStageObjs.size(); ++stage) {
            const Engine::GameObject* body = unit->m_BodyStageObjs[stage];
            ASSERT_NE(body, nullptr);
            // Just the first stage is switched on in the template; the other four wait inactive.
            EXPECT_EQ(body->ActiveSelf(), stage == 0) << "stage " << stage;
            const auto* animator = body->GetComponent<Engine::Animator>();
            ASSERT_NE(animator, nullptr) << "stage " << stage;
            EXPECT_EQ(animator->Controller(), soldier) << "stage " << stage;
            EXPECT_NE(body->GetComponent<Varnel::AnimationEvent>(), nullptr) << "stage " << stage;
            const float scale = body->GetTransform().LocalScale().x;
            EXPECT_GT(scale, lastScale) << "stage " << stage << ": later stages are larger";
            lastScale = scale;
        }
        EXPECT_FALSE(unit->m_ListMeshMainUnit.empty());
        for (const Engine::MeshRenderer* mesh : unit->m_ListMeshMainUnit) EXPECT_NE(mesh, nullptr);
        if (const auto* melee = dynamic_cast<const Varnel::BaseMeleeUnit*>(unit)) {
            EXPECT_NE(melee->m_AttackEffect, nullptr);
        }
        // A cannon has a second animator beside its bodies, and that one runs on the "crew"
        // controller.
        if (const auto* cannon = dynamic_cast<const Varnel::CannonUnit*>(unit)) {
            ASSERT_NE(cannon->m_SubPlayerAnim, nullptr);
            EXPECT_EQ(cannon->m_SubPlayerAnim->Controller(), animators.Find("crew"));
            EXPECT_NE(cannon->m_FireEffect, nullptr);
        }
    }
}

}  // namespace
