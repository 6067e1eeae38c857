/*
 * Drives archer, sniper and cannon units through attacks and counts the shoot events they raise,
 * since a ranged hit shows as an event and not as lost hit points. One test lets the archer act by
 * itself frame by frame, another calls PerformAttack directly at two distances, and the last
 * follows the cannon's second animator, which has to keep step with the main one.
 */
#include "battle/base_ranger_unit.h"

#include <vector>

#include <gtest/gtest.h>

#include "battle/animation_name.h"
#include "battle/ranger_units.h"
#include "core/event_list.h"
#include "engine/animation/animator.h"
#include "engine/display/particle_effect.h"
#include "tests/battle/unit_fixture.h"

namespace {

using Varnel::UnitState;
using Varnel::UnitTeam;
using Varnel::UnitType;

constexpr std::string_view kShoot = Varnel::EventList::GamePlay::RANGER_UNIT_SHOOT;

class RangerUnitTest : public Testing::UnitTest {};

TEST_F(RangerUnitTest, AnArcherWhoseTargetLeavesItsRangeKeepsAttackingWithoutShooting) {
    const auto row = Row(UnitType::Archer);
    auto& archer = Spawn<Varnel::ArcherUnit>({.team = UnitTeam::Enemy}, row);
    Testing::Soldier& ally = Trooper(UnitTeam::Ally, {0, 0, 1});
    ASSERT_GT(StepUntil([&] { return !Raised(kShoot).empty(); }), 0);
    for (const Varnel::EventParam& shot : Raised(kShoot)) EXPECT_EQ(shot.sender, &archer);

    // Moved only after a first shot, so the archer is already in its attack when the target goes
    // out of range.
    ally.GetTransform().SetPosition({0, 0, 15});
    const size_t shots = Raised(kShoot).size();
    int attackClips = 0;
    int lastState = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const int state = ShownAnimator(archer)->CurrentStateHash();
        // Counts entries into the clip, not frames spent in it. A clip already showing on the
        // first frame counts as one, so two asks for at least one fresh swing.
        if (state != lastState && state == Engine::Animator::StringToHash("Attack")) ++attackClips;
        lastState = state;
    }
    EXPECT_GE(attackClips, 2);
    EXPECT_EQ(Raised(kShoot).size(), shots);
    EXPECT_EQ(archer.UnitState, UnitState::Attack);
    EXPECT_EQ(archer.AttackTargetPosition, glm::vec3(0, 0, 15));  // taken again at each hit
}

TEST_F(RangerUnitTest, EachKindShootsOnceAHitAndOnlyWithinRange) {
    struct Case {
        const char* name;
        float distance;
        size_t wantShots;
    };
    const Case cases[] = {{"in range", 1.0f, 1}, {"out of range", 8.0f, 0}};
    const auto row = Row(UnitType::Archer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFrames(1);  // a pooled cannon's earlier fire is not of now
        std::vector<Varnel::BaseRangerUnit*> kinds = {
            &Spawn<Varnel::ArcherUnit>({.team = UnitTeam::Enemy}, row),
            &Spawn<Varnel::SniperUnit>({.team = UnitTeam::Enemy}, row),
            &Spawn<Varnel::CannonUnit>({.team = UnitTeam::Enemy}, row),
        };
        Testing::Soldier& ally = Trooper(UnitTeam::Ally, {c.distance, 0, 0});
        for (Varnel::BaseRangerUnit* unit : kinds) {
            // Emptied for each unit so that the count is this unit's shots alone.
            listener->raised.clear();
            unit->AttackTarget = &ally;
            unit->PerformAttack();
            EXPECT_EQ(Raised(kShoot).size(), c.wantShots) << static_cast<int>(unit->unitType());
            EXPECT_EQ(ally.hitPoint, 100);  // the projectile does the damage
            unit->SetDestroy();
        }
        auto* cannon = static_cast<Varnel::CannonUnit*>(kinds[2]);
        const Engine::ParticleEffect& fire = *cannon->m_FireEffect;
        // No frame runs between the shot and this reading, so a play begun by the shot still
        // stands at 0 s.
        EXPECT_EQ(fire.IsPlaying() && fire.TimeSincePlay() == 0.0f, c.wantShots == 1);
    }
}

TEST_F(RangerUnitTest, TheCannonCrewWalksAndFallsWithIt) {
    const auto row = Row(UnitType::Cannon);
    auto& cannon = Spawn<Varnel::CannonUnit>({.team = UnitTeam::Ally, .rally = {3, 0, 0}}, row);
    Engine::Animator& crew = *cannon.m_SubPlayerAnim;
    EXPECT_TRUE(crew.GetBool(Varnel::AnimationName::UNIT_MOVING));
    cannon.SetWait();
    EXPECT_FALSE(crew.GetBool(Varnel::AnimationName::UNIT_MOVING));
    cannon.SetDead();
    // The clips are read after a frame, which lets both animators take up the dead state.
    RunFrames(1);
    EXPECT_EQ(crew.CurrentStateHash(), Engine::Animator::StringToHash("Dead"));
    EXPECT_EQ(ShownAnimator(cannon)->CurrentStateHash(), Engine::Animator::StringToHash("Dead"));
}

}  // namespace
