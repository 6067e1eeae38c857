/*
 * Takes single soldiers through their whole life and checks each change of state: walking to the
 * rally point, waiting, scanning, marching, attacking, dying and coming back from the pool. A test
 * usually builds a data row, spawns a soldier from it and then advances time with Step or
 * StepUntil. The fixture's group, stage and listener are shared state: the group lists who can
 * fight, the stage holds the current milestone of a lane, and the listener records raised events.
 * Game flags have to be set before the spawn or level change that reads them.
 */
#include "battle/base_unit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "battle/animation_name.h"
#include "battle/melee_units.h"
#include "battle/ranger_units.h"
#include "core/event_list.h"
#include "data/game.h"
#include "engine/animation/animator.h"
#include "engine/display/mesh_renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/template/template_pool.h"
#include "engine/transform.h"
#include "tests/battle/unit_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::UnitState;
using Varnel::UnitTeam;
using Varnel::UnitType;

constexpr std::string_view kCheckMarching = Varnel::EventList::GamePlay::CHECK_UNIT_MARCHING;

class BaseUnitTest : public Testing::UnitTest {};

// Arrival raises the marching check unless a zoom position is queued. Both passes walk the same 5
// units, from (-6, 0, 0) to (-2, 0, 3), so the queue is what differs.
TEST_F(BaseUnitTest, AnAllyAtItsRallyPointCallsTheWaveUnlessAZoomIsPending) {
    for (const bool isZoomPending : {false, true}) {
        SCOPED_TRACE(isZoomPending ? "zoom pending" : "no zoom");
        // Listener and group outlive a pass: the one event of the first pass would break the zero
        // expected in the second.
        listener->raised.clear();
        Testing::Edit(group->queueZoomPos).clear();
        if (isZoomPending) group->AddZoomPos({5, 0, 5});
        const auto row = Row(UnitType::Infantry);
        auto& unit = Spawn<Varnel::InfantryUnit>(
            {.team = UnitTeam::Ally, .spawn = {-6, 0, 0}, .rally = {-2, 0, 3}}, row);
        EXPECT_EQ(unit.UnitState, UnitState::Rally);
        EXPECT_TRUE(unit.m_NavAgent->Enabled());
        EXPECT_TRUE(unit.m_ListMeshMainUnit[0]->castShadows);

        // More than one step is required, so a soldier that counts as arrived without walking
        // fails here.
        ASSERT_GT(StepUntil([&] { return unit.UnitState != UnitState::Rally; }), 1);
        EXPECT_EQ(unit.UnitState, UnitState::Wait);
        EXPECT_LE(unit.GetDistance({-2, 0, 3}), Varnel::BaseUnit::REACH_TARGET_DISTANCE);
        EXPECT_FALSE(unit.m_NavAgent->Enabled());
        EXPECT_TRUE(unit.isReadyAttack);
        EXPECT_EQ(Raised(kCheckMarching).size(), isZoomPending ? 0u : 1u);
        // This soldier has to leave before the next pass spawns its own, or two allies would share
        // the field.
        unit.SetDestroy();
    }
}

// Lane 1 starts at milestone 1 while the soldier belongs to milestone 2. Until the stage catches
// up, arrival leaves isReadyAttack false and StartScanTarget leaves the state at Wait.
TEST_F(BaseUnitTest, AnEnemyWaitsAtItsRallyPointUntilItsMilestoneIsCurrent) {
    stage->SetCurMilestoneCache(1, 1);
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Enemy,
                                              .milestone = 2,
                                              .spawn = {6, 0, 0},
                                              .rally = {4, 0, 0},
                                              .lane = 1},
                                             row);
    Trooper(UnitTeam::Ally, {4, 0, 2});  // within reach all along

    ASSERT_GT(StepUntil([&] { return unit.UnitState != UnitState::Rally; }), 0);
    EXPECT_EQ(unit.UnitState, UnitState::Wait);
    EXPECT_FALSE(unit.isReadyAttack);
    // A call that comes too early must have no late effect either: 30 more frames would give a
    // started scan time to pick the trooper about two units away.
    unit.StartScanTarget();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(unit.UnitState, UnitState::Wait);
    EXPECT_FALSE(unit.AttackTarget);
    EXPECT_TRUE(Raised(kCheckMarching).empty());

    stage->SetCurMilestoneCache(1, 2);
    // The soldier is asked again after the stage has moved on, and now the scan begins within the
    // call, before any step.
    unit.StartScanTarget();
    EXPECT_EQ(unit.UnitState, UnitState::Scan);
    ASSERT_GT(StepUntil([&] { return unit.UnitState == UnitState::Attack; }), 0);
}

// Spawn and rally point coincide, so the first walk ends in one step. The later shift to (2, 0, 0)
// leaves 4 units to walk back.
TEST_F(BaseUnitTest, AnEnemyWithNothingToFightWalksBackToItsRallyPoint) {
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>(
        {.team = UnitTeam::Enemy, .spawn = {6, 0, 0}, .rally = {6, 0, 0}}, row);
    ASSERT_EQ(StepUntil([&] { return unit.UnitState == UnitState::Scan; }), 1);
    Engine::GameObject& object = unit.GetGameObject();
    unit.m_NavAgent->SetEnabled(false);
    object.GetTransform().SetPosition({2, 0, 0});  // pushed away from it

    // One frame is enough: the scan finds nobody, sees the distance to the rally point and sets
    // that exact point as the new target.
    Step();
    EXPECT_EQ(unit.UnitState, UnitState::Rally);
    EXPECT_EQ(unit.m_TargetPos, glm::vec3(6, 0, 0));
    ASSERT_GT(StepUntil([&] { return unit.UnitState == UnitState::Scan; }), 0);
    EXPECT_LE(unit.GetDistance({6, 0, 0}), Varnel::BaseUnit::REACH_TARGET_DISTANCE);
}

// Runs the circle of March, Attack, Scan and March again. The ally starts 16 units from the tower,
// so it has to walk before it can fight.
TEST_F(BaseUnitTest, AMarchingAllyFightsWhatItMeetsAndScansWhereItArrives) {
    auto& tower = Enlist({.team = UnitTeam::Enemy, .pos = {8, 0, 0}});
    tower.isBuilding = true;
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>(
        {.team = UnitTeam::Ally, .spawn = {-8, 0, 0}, .rally = {-8, 0, 0}}, row);
    ASSERT_EQ(StepUntil([&] { return unit.UnitState == UnitState::Wait; }), 1);

    unit.StartMarching();
    EXPECT_EQ(unit.UnitState, UnitState::March);
    EXPECT_TRUE(unit.isMovement);
    // The march point may lie up to one unit from the tower's position; the extra hundredth
    // absorbs rounding.
    EXPECT_LT(glm::distance(unit.m_TargetPos, glm::vec3(8, 0, 0)), 1.01f);
    ASSERT_GT(StepUntil([&] { return unit.UnitState == UnitState::Attack; }), 0);
    EXPECT_EQ(unit.AttackTarget.Get(), &tower);
    // Range is measured to the chosen attack point in m_TargetPos, not to the position of the
    // tower itself.
    EXPECT_LE(unit.GetDistance(unit.m_TargetPos), unit.attackRange);
    ASSERT_GT(StepUntil([&] { return tower.hitPoint < 100; }, 120), 0);

    listener->bookDeaths = group;
    // The loss of a target takes two frames to work through: the first returns the soldier to
    // Scan, the second finds nobody and resumes the march.
    tower.SetDead();
    Step();
    EXPECT_EQ(unit.UnitState, UnitState::Scan);
    Step();
    EXPECT_EQ(unit.UnitState, UnitState::March);  // nothing left: on to its march point
}

// StartMarching sets isMovement even when there is nobody to march against, yet the state stays
// Wait. The flag alone is therefore no sign that a soldier is walking.
TEST_F(BaseUnitTest, MarchingWithoutAnyTargetLeftKeepsTheSoldierWaiting) {
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>({.spawn = {-8, 0, 0}, .rally = {-8, 0, 0}}, row);
    unit.StartMarching();
    EXPECT_EQ(unit.UnitState, UnitState::Wait);
    EXPECT_TRUE(unit.isMovement);
}

// Spawning with isImmortal gives a soldier that cannot move: it skips Rally, keeps its agent off
// and begins in Scan.
TEST_F(BaseUnitTest, AnImmobileSoldierScansAtOnceAndAttacksOnlyWithinItsRange) {
    const auto row = Row(UnitType::Archer);
    auto& unit = Spawn<Varnel::ArcherUnit>(
        {.team = UnitTeam::Enemy, .milestone = 3, .spawn = {0, 2, 0}, .isImmortal = true}, row);
    EXPECT_FALSE(unit.isCanMove);
    EXPECT_EQ(unit.UnitState, UnitState::Scan);
    EXPECT_TRUE(unit.isReadyAttack);  // immortal: whatever the milestone
    EXPECT_FALSE(unit.m_NavAgent->Enabled());
    // SetRange takes a point, not a length. From (0, 2, 0) to (0, 2, 20) is 20 units, which
    // becomes the seek range, and the attack range comes out at 18.
    unit.SetRange({0, 2, 20});
    EXPECT_FLOAT_EQ(unit.argoRange, 20.0f);
    EXPECT_FLOAT_EQ(unit.attackRange, 18.0f);

    // At 19.5 the ally is inside the seek range of 20, so it is taken as target although the
    // attack cannot start yet.
    auto& ally = Trooper(UnitTeam::Ally, {0, 2, 19.5f});  // its attack point lies beyond 18
    Step();
    EXPECT_EQ(unit.AttackTarget.Get(), &ally);
    EXPECT_EQ(unit.UnitState, UnitState::Scan);   // kept, not yet in range
    ally.GetTransform().SetPosition({3, 0, 10});  // below it: it turns but does not tilt
    Step();
    EXPECT_EQ(unit.UnitState, UnitState::Attack);
    Step();
    EXPECT_TRUE(unit.isAnimationAttack);
    EXPECT_EQ(unit.CurrentWorldPos(), glm::vec3(0, 2, 0));
    // Body and aim differ on purpose: the body faces along (3, 0, 10) with the height left out,
    // while the projectile points along (3, -2, 10), down from height 2 to the ground. A dot
    // product of 1 between unit vectors means the same direction.
    const glm::vec3 forward = unit.GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(3, 0, 10))), 1.0f, 1e-4f);
    const glm::quat aim = unit.ProjectileRotByPosition({3, 0, 10});
    EXPECT_NEAR(glm::dot(aim * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(3, -2, 10))), 1.0f,
                1e-4f);
}

// Targeting ends inside the TakeDamage call that kills, before any step. The body itself stays in
// listSpawn until its time is up and then returns to the pool.
TEST_F(BaseUnitTest, ADeadSoldierIsNoTargetAtOnceSinksAndGoesAfterFiveSeconds) {
    listener->bookDeaths = group;
    const auto row = Row(UnitType::Infantry);
    auto& enemy = Spawn<Varnel::InfantryUnit>(
        {.team = UnitTeam::Enemy, .spawn = {2, 0, 0}, .rally = {2, 0, 0}}, row);
    Step();
    const glm::vec3 start = enemy.CurrentWorldPos();
    Engine::GameObject& object = enemy.GetGameObject();
    Engine::GameObject& templateObject = *scene.Templates().TemplateOf(object);

    enemy.TakeDamage(enemy.maxHitPoint);
    EXPECT_EQ(enemy.UnitState, UnitState::Dead);
    EXPECT_FALSE(enemy.IsTargetable(0));
    EXPECT_EQ(group->SeekTargetAttack(UnitTeam::Ally, 10.0f, {0, 0, 0}, 0), nullptr);
    EXPECT_TRUE(std::ranges::find(group->listEnemyUnit, &enemy) == group->listEnemyUnit.end());
    EXPECT_EQ(ShownAnimator(enemy)->GetBool(Varnel::AnimationName::UNIT_MOVING), false);

    // The wait before sinking. With a dive time of 4.2 to 5.6 and a stay of about 5 seconds it
    // runs from about 0.8 down to -0.6. A negative wait means sinking from the first frame, hence
    // the lower bound of one 0.1 frame in the check below.
    const float diveAfter = Varnel::BaseUnit::BODY_STAY_DURATION - enemy.m_BodyStartToDiveTime;
    const int frames = static_cast<int>(4.9f / 0.1f);
    // -1 means not sunk yet. A body that never sinks fails after the loop, because -0.1 is too far
    // from an expected value of at least 0.1.
    int firstSinkFrame = -1;
    for (int frame = 1; frame <= frames; ++frame) {
        Step(0.1f);
        if (firstSinkFrame < 0 && enemy.CurrentWorldPos().y < start.y) firstSinkFrame = frame;
    }
    EXPECT_NEAR(firstSinkFrame * 0.1f, std::max(0.1f, diveAfter), 0.11f);
    EXPECT_EQ(Testing::Listed(group->listSpawn, enemy), 1);
    // The body drops 0.01 per frame, its first sinking frame included: starting at frame 8 of 49,
    // it sinks for 42 frames and ends 0.42 lower.
    EXPECT_NEAR(enemy.CurrentWorldPos().y, start.y - 0.01f * (frames - firstSinkFrame + 1), 1e-4f);

    // The loop covered 4.9 seconds; this step brings the total to 5.1, past the end of the stay.
    Step(0.2f);
    EXPECT_EQ(Testing::Listed(group->listSpawn, enemy), 0);
    EXPECT_EQ(Testing::Listed(group->listBaseControl, enemy), 0);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(scene.Templates().FreeCount(templateObject), 1);
    // A second return must not add the object to the free list again, or the pool could hand it to
    // two soldiers.
    enemy.SetDestroy();  // once per life
    EXPECT_EQ(scene.Templates().FreeCount(templateObject), 1);
}

// Two frames lower the body by 0.2, so 0.1 each, ten times the step of the mobile soldier above,
// and there is no wait before it.
TEST_F(BaseUnitTest, AnImmobileBodySinksFromItsFirstFrameDead) {
    const auto row = Row(UnitType::Archer);
    auto& unit = Spawn<Varnel::ArcherUnit>(
        {.team = UnitTeam::Enemy, .spawn = {0, 3, 0}, .isImmortal = true}, row);
    unit.SetDead();
    Step(0.5f);
    Step(0.5f);
    EXPECT_NEAR(unit.CurrentWorldPos().y, 2.8f, 1e-5f);  // per frame, whatever the frame time
}

// The 150 given to the row arrives as an attackAoe of 1.5. The attack range is 2 units times a
// factor that varies per spawn: 1 to 2 for the melee kinds, 1.7 to 2 for the ranged ones.
TEST_F(BaseUnitTest, SetUpTakesTheRowInItsUnitsAndShrinksTheAttackRangePerFamily) {
    struct Case {
        const char* kind;
        float low;  // of the range factor
    };
    const auto row = Row(UnitType::Infantry, 150.0f);
    // Range factor and dive time differ between spawns, so ten rounds give a value outside the
    // bounds more chances to show.
    for (int i = 0; i < 10; ++i) {
        std::vector<std::pair<Varnel::BaseUnit*, Case>> units = {
            {&Spawn<Varnel::InfantryUnit>({}, row), {"infantry", 0.5f}},
            {&Spawn<Varnel::TankerUnit>({}, row), {"tanker", 0.5f}},
            {&Spawn<Varnel::AxeUnit>({}, row), {"axe", 0.5f}},
            {&Spawn<Varnel::ArcherUnit>({}, row), {"archer", 0.85f}},
            {&Spawn<Varnel::SniperUnit>({}, row), {"sniper", 0.85f}},
            {&Spawn<Varnel::CannonUnit>({}, row), {"cannon", 0.85f}},
        };
        for (const auto& [unit, c] : units) {
            SCOPED_TRACE(c.kind);
            EXPECT_FLOAT_EQ(unit->moveSpeed, 3.0f);
            EXPECT_FLOAT_EQ(unit->attackSpeed, 1.0f);
            EXPECT_FLOAT_EQ(unit->argoRange, 6.0f);
            EXPECT_FLOAT_EQ(unit->attackAoe, 1.5f);
            EXPECT_FLOAT_EQ(unit->coolDownAttack, 1.0f);
            // The agent keeps a speed of its own, so set-up has to hand moveSpeed on to it.
            EXPECT_FLOAT_EQ(unit->m_NavAgent->speed, 3.0f);
            EXPECT_GE(unit->attackRange, 2.0f * c.low);
            EXPECT_LE(unit->attackRange, 2.0f);
            EXPECT_GE(unit->m_BodyStartToDiveTime, 4.2f);
            EXPECT_LE(unit->m_BodyStartToDiveTime, 5.6f);
            // Returned before the next round, so the field holds six soldiers at a time and not
            // sixty by the end.
            unit->SetDestroy();
        }
    }
}

// All six come from one infantry row, which shows that the type is answered by the class and not
// by the data. AxeUnit answers Hammer.
TEST_F(BaseUnitTest, TheKindsNameTheirTypeAndAttackVariant) {
    const auto row = Row(UnitType::Infantry);
    const std::pair<Varnel::BaseUnit*, UnitType> kinds[] = {
        {&Spawn<Varnel::InfantryUnit>({}, row), UnitType::Infantry},
        {&Spawn<Varnel::TankerUnit>({}, row), UnitType::Tanker},
        {&Spawn<Varnel::AxeUnit>({}, row), UnitType::Hammer},
        {&Spawn<Varnel::ArcherUnit>({}, row), UnitType::Archer},
        {&Spawn<Varnel::SniperUnit>({}, row), UnitType::Sniper},
        {&Spawn<Varnel::CannonUnit>({}, row), UnitType::Cannon},
    };
    for (const auto& [unit, type] : kinds) {
        EXPECT_EQ(unit->unitType(), type);
        EXPECT_EQ(unit->RandomIdle(), 0);
        const bool isRanged = dynamic_cast<Varnel::BaseRangerUnit*>(unit) != nullptr;
        // One counter for each variant from 0 to 2; at() throws on any other index, which fails
        // the test.
        std::vector<int> seen(3, 0);
        for (int i = 0; i < 60; ++i) ++seen.at(unit->RandomAttack());
        // Ranged kinds answer 1 in all 60 draws. Melee kinds use all three variants, about 20
        // draws each if the choice is even, so a floor above 5 leaves room for chance.
        if (isRanged) {
            EXPECT_EQ(seen, (std::vector<int>{0, 60, 0})) << static_cast<int>(type);
        } else {
            EXPECT_GT(*std::ranges::min_element(seen), 5) << static_cast<int>(type);
        }
    }
}

// With this row a level adds 10 hit points and 2 damage. The soldier is at 70 of 120 after the
// hit, and level 5 fills it to 140 instead of adding the difference of 20.
TEST_F(BaseUnitTest, ARaisedLevelHealsFullyButNeverRaisesTheDead) {
    const auto row = Row(UnitType::Tanker);
    auto& unit = Spawn<Varnel::TankerUnit>({.level = 3}, row);
    EXPECT_EQ(unit.maxHitPoint, 120);
    EXPECT_EQ(unit.damage, 14);
    unit.TakeDamage(50);
    unit.SetLevelUnit(5);
    EXPECT_EQ(unit.level, 5);
    EXPECT_EQ(unit.damage, 18);
    EXPECT_EQ(unit.maxHitPoint, 140);
    EXPECT_EQ(unit.hitPoint, 140);

    // Level 6 still lifts the maximum to 150, but the current hit points have to stay at 0 or the
    // dead soldier would live again.
    unit.SetDead();
    unit.SetLevelUnit(6);
    EXPECT_EQ(unit.maxHitPoint, 150);
    EXPECT_EQ(unit.hitPoint, 0);
}

TEST_F(BaseUnitTest, TheDamageOfEnemyArchersFollowsTheirHitPointsInTheFirstBalance) {
    struct Case {
        int balanceVersion;
        UnitTeam team;
        bool isArcher;
        int level;
        int want;
    };
    const auto row = Row(UnitType::Archer);
    // The first case is the rule: in balance 1 an enemy archer of level 12 deals the hit points of
    // level 2, ten lower, plus 20. The next three change one condition each, team, kind or
    // version, and fall back to the attack value. The last reads the row at level -5.
    const Case cases[] = {
        {1, UnitTeam::Enemy, true, 12, row.Hitpoint(2, false) + 20},
        {1, UnitTeam::Ally, true, 12, row.Attack(12, false)},
        {1, UnitTeam::Enemy, false, 12, row.Attack(12, false)},
        {2, UnitTeam::Enemy, true, 12, row.Attack(12, false)},
        {1, UnitTeam::Enemy, true, 5, row.Hitpoint(-5, false) + 20},
    };
    auto& archer = Spawn<Varnel::ArcherUnit>({}, row);
    auto& sniper = Spawn<Varnel::SniperUnit>({}, row);
    for (const Case& c : cases) {
        // The cast names the common base, so both arms give the same reference type and no soldier
        // is copied.
        const Varnel::BaseUnit& unit = c.isArcher ? static_cast<Varnel::BaseUnit&>(archer) : sniper;
        EXPECT_EQ(unit.GetDamage(c.level, c.team, c.balanceVersion), c.want)
            << c.balanceVersion << " " << c.level;
    }
    // The wanted values above come from the row itself; this pins one of them to a plain number,
    // 110 + 20.
    EXPECT_EQ(row.Hitpoint(2, false) + 20, 130);

    // Set before the spawn, because the soldier takes its damage during set-up.
    group->Game()->balanceVersion = 1;
    auto steep = row;
    steep.hpOffset = 30;
    auto& enemy = Spawn<Varnel::ArcherUnit>({.team = UnitTeam::Enemy, .level = 5}, steep);
    ASSERT_LT(enemy.damage, 0);  // below level 10 the row runs negative
    auto& target = Trooper(UnitTeam::Ally, {0, 0, 0}, 50);
    // Negative damage must neither heal nor hurt: the target keeps exactly 50.
    target.TakeDamage(enemy.damage);
    EXPECT_EQ(target.hitPoint, 50);
}

// While isNewBodyStages is off, even level 400 shows the first body. Once it is on, the level
// picks a stage and the stage picks one of the two bodies.
TEST_F(BaseUnitTest, TheBodyOfALevelFollowsItsVisualStage) {
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>({.level = 400}, row);
    const auto shown = [&] {
        std::vector<bool> active;
        for (const Engine::GameObject* body : unit.m_BodyStageObjs) {
            active.push_back(body->ActiveSelf());
        }
        return active;
    };
    EXPECT_EQ(unit.m_OldStage, 0);  // the stages are off
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));

    group->Game()->isNewBodyStages = true;
    // Each threshold is tested from both sides: stages begin at 20, 50, 150 and 300. The second
    // argument of GetVisualLevel is a cap, so level 999 gives 4 with a cap of 4 and 2 with a cap
    // of 2.
    const std::pair<int, int> stages[] = {{0, 0},   {19, 0},  {20, 1},  {49, 1},  {50, 2},
                                          {149, 2}, {150, 3}, {299, 3}, {300, 4}, {999, 4}};
    for (const auto& [level, stage] : stages) {
        EXPECT_EQ(unit.GetVisualLevel(level, 4), stage) << level;
        EXPECT_EQ(unit.GetVisualLevel(level, 2), std::min(stage, 2)) << level;
    }
    unit.SetLevelUnit(25);
    EXPECT_EQ(unit.m_OldStage, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
    // Level 400 means stage 4, but the last body has index 1, and m_OldStage keeps that limited
    // index.
    unit.SetLevelUnit(400);  // beyond the last body model: the last
    EXPECT_EQ(unit.m_OldStage, 1);
}

// isAnimationAttack is normally cleared by the hit of the clip. Level 30 swaps the body in
// mid-attack, so that hit never comes, and a flag left standing would block every later attack.
TEST_F(BaseUnitTest, AnotherBodyDuringAnAttackLetsTheNextAttackStart) {
    group->Game()->isNewBodyStages = true;
    auto row = Row(UnitType::Infantry);
    row.attackSpeed = 150.0f;
    auto& unit = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Enemy, .level = 1}, row);
    auto& enemy = Trooper(UnitTeam::Ally, {1, 0, 0}, 1000);
    ASSERT_GT(StepUntil([&] { return unit.isAnimationAttack; }), 0);

    unit.SetLevelUnit(30);  // the clip that would hit is switched off with its body
    EXPECT_FALSE(unit.isAnimationAttack);
    // The new body has its own animator, which needs the attack speed again.
    EXPECT_FLOAT_EQ(ShownAnimator(unit)->GetFloat(Varnel::AnimationName::UNIT_ATTACK_SPEED),
                    unit.attackSpeed);
    const int before = enemy.hitPoint;
    ASSERT_GT(StepUntil([&] { return enemy.hitPoint < before; }, 90), 0);
}

// A hit starts the cooldown of one second, and the next clip needs 0.2 seconds to reach its hit.
// Hits are thus about 1.2 seconds or 60 frames apart, and a third would fall outside the 100
// frames.
TEST_F(BaseUnitTest, AttacksFollowTheClipsHitFrameAndTheCooldown) {
    auto row = Row(UnitType::Infantry);
    row.attackSpeed = 200.0f;  // the hit at 0.2 s
    auto& unit = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Enemy}, row);
    // Named for its role: the foe of an Enemy soldier is on the Ally team. Its 1000 hit points
    // keep it alive throughout.
    auto& enemy = Trooper(UnitTeam::Ally, {1, 0, 0}, 1000);
    std::vector<int> hitFrames;
    for (int frame = 1; frame <= 100; ++frame) {
        const int before = enemy.hitPoint;
        Step(0.02f);
        if (enemy.hitPoint < before) hitFrames.push_back(frame);
    }
    ASSERT_EQ(hitFrames.size(), 2u);  // two seconds: a hit, a second of pause, the next clip
    EXPECT_NEAR(hitFrames[1] - hitFrames[0], (1.0f + 0.2f) / 0.02f, 2.0f);
    EXPECT_EQ(enemy.hitPoint, 1000 - 2 * unit.damage);
}

TEST_F(BaseUnitTest, AnimatorsTakeTheIdleKindAndTheRelayHitsOnlyWithOne) {
    group->Game()->isIdleDanceAnim = true;
    const auto row = Row(UnitType::Infantry);
    auto& ally = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Ally}, row);
    auto& enemy = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Enemy}, row);
    ASSERT_EQ(ally.m_ListMyAnim.size(), 2u);
    ASSERT_EQ(ally.m_ListAnimationEvent.size(), 2u);
    EXPECT_FLOAT_EQ(ShownAnimator(ally)->GetFloat(Varnel::AnimationName::UNIT_IDLE_TYPE), 1.0f);
    EXPECT_FLOAT_EQ(ShownAnimator(enemy)->GetFloat(Varnel::AnimationName::UNIT_IDLE_TYPE), 0.0f);
    EXPECT_TRUE(ShownAnimator(ally)->GetBool(Varnel::AnimationName::UNIT_MOVING));

    // The relay is called by hand, with no step in between that could run the cooldown down. Event
    // 7 changes nothing; event 1 ends the attack and starts the full cooldown.
    ally.m_ListAnimationEvent[0]->OnAnimationEvent(7);  // not a hit
    EXPECT_EQ(ally.m_TimeCooldown, 0.0f);
    ally.isAnimationAttack = true;
    ally.m_ListAnimationEvent[0]->OnAnimationEvent(1);
    EXPECT_FALSE(ally.isAnimationAttack);
    EXPECT_EQ(ally.m_TimeCooldown, ally.coolDownAttack);
}

// The same object serves first as an enemy and then as an ally. What the first life left behind,
// such as the dead state, zero hit points and filled lists, must not reach the second.
TEST_F(BaseUnitTest, APooledSoldierStartsItsNextLifeAfresh) {
    const auto row = Row(UnitType::Cannon);
    auto& first = Spawn<Varnel::CannonUnit>({.team = UnitTeam::Enemy, .spawn = {3, 0, 3}}, row);
    first.SetDead();
    first.SetDestroy();
    auto& second = Spawn<Varnel::CannonUnit>({.team = UnitTeam::Ally, .rally = {1, 0, 0}}, row);
    ASSERT_EQ(&second, &first);  // the same object from the pool
    EXPECT_EQ(second.UnitState, UnitState::Rally);
    EXPECT_EQ(second.hitPoint, second.maxHitPoint);
    // Still two: set-up has to rebuild the list, as appending would leave four animators after the
    // second spawn.
    EXPECT_EQ(second.m_ListMyAnim.size(), 2u);
    EXPECT_TRUE(second.m_SubPlayerAnim->GetBool(Varnel::AnimationName::UNIT_MOVING));
    EXPECT_EQ(Testing::Listed(group->listSpawn, second), 1);
    // The guard that lets SetDestroy work once per life has to be reset by the new spawn, or this
    // soldier would stay listed.
    second.SetDestroy();
    EXPECT_EQ(Testing::Listed(group->listSpawn, second), 0);
}

}  // namespace
