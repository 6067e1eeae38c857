/*
 * Tests how a melee unit deals its hit: to the opposing soldiers inside an area when its row gives
 * one, to the attack target alone when it gives none, and to a targeted structure even outside the
 * area. Each test spawns a unit from a row, places soldiers around the origin, calls PerformAttack
 * directly and compares hit points. Expected values are worked out from the unit's own damage. The
 * listener books deaths in the group, so the unit lists shrink while a hit is still being dealt.
 * Frames run only where time matters: for the push and for the attack effect.
 */
#include "battle/base_melee_unit.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "battle/enemy_tower.h"
#include "battle/melee_units.h"
#include "engine/display/particle_effect.h"
#include "tests/battle/unit_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Testing::Soldier;
using Varnel::UnitTeam;
using Varnel::UnitType;

class MeleeUnitTest : public Testing::UnitTest {
protected:
    MeleeUnitTest() { listener->bookDeaths = group; }
};

TEST_F(MeleeUnitTest, AnAreaHitStrikesTheOtherSideStrictlyInsideItsRadius) {
    // The row's 200 comes out as a radius of 2 world units, so the soldiers at 1 and 1.99 are
    // struck while those at 2 and 3 are not.
    const auto row = Row(UnitType::Infantry, 200.0f);
    auto& unit = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Ally}, row);
    Soldier& near = Trooper(UnitTeam::Enemy, {1, 0, 0});
    Soldier& inside = Trooper(UnitTeam::Enemy, {0, 0, -1.99f});
    Soldier& edge = Trooper(UnitTeam::Enemy, {0, 0, 2});  // exactly the radius
    Soldier& target = Trooper(UnitTeam::Enemy, {3, 0, 0});
    Soldier& friendly = Trooper(UnitTeam::Ally, {-1, 0, 0});
    const int d = unit.damage;

    unit.AttackTarget = &target;  // a soldier target is struck only through the area
    unit.PerformAttack();
    const std::vector<int> want = {100 - d, 100 - d, 100, 100, 100};
    EXPECT_EQ((std::vector<int>{near.hitPoint, inside.hitPoint, edge.hitPoint, target.hitPoint,
                                friendly.hitPoint}),
              want);

    auto& tower = Place<Varnel::EnemyTower>({.team = UnitTeam::Enemy, .pos = {5, 0, 0}});
    Testing::Edit(group->listEnemyDamageable).push_back(&tower);
    unit.AttackTarget = &tower;  // a structure takes the hit wherever it stands
    unit.PerformAttack();
    EXPECT_EQ(tower.hitPoint, 100 - d);
    // The nearby soldier has now been hit in both attacks: striking the tower does not replace the
    // area hit.
    EXPECT_EQ(near.hitPoint, 100 - 2 * d);

    unit.AttackTarget.Reset();  // the area strikes without a target too
    unit.PerformAttack();
    EXPECT_EQ(near.hitPoint, 100 - 3 * d);
    EXPECT_EQ(tower.hitPoint, 100 - d);
}

TEST_F(MeleeUnitTest, AnAreaHitReachesEverySoldierEvenAsTheFallenLeaveTheList) {
    const auto row = Row(UnitType::Tanker, 300.0f);
    auto& unit = Spawn<Varnel::TankerUnit>({.team = UnitTeam::Enemy}, row);
    std::vector<Soldier*> squad;
    // With 1 hit point each, these four die in a single hit and leave the list while it is being
    // worked through. A loop that skipped the entry after each removal would leave some of them
    // standing.
    for (int i = 0; i < 4; ++i) squad.push_back(&Trooper(UnitTeam::Ally, {0, 0, 0.5f * i}, 1));
    Soldier& last = Trooper(UnitTeam::Ally, {1, 0, 1}, 100);
    unit.PerformAttack();
    for (const Soldier* soldier : squad) EXPECT_EQ(soldier->hitPoint, 0);
    EXPECT_EQ(last.hitPoint, 100 - unit.damage);
    EXPECT_EQ(group->listAllyUnit, (std::vector<Varnel::BaseUnit*>{&last}));
}

TEST_F(MeleeUnitTest, WithoutAnAreaOnlyTheTargetIsHit) {
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Ally}, row);
    Soldier& target = Trooper(UnitTeam::Enemy, {1, 0, 0});
    // Stands only 0.2 from the target, so any spread of the hit would show here.
    Soldier& beside = Trooper(UnitTeam::Enemy, {1, 0, 0.2f});
    unit.PerformAttack();  // nothing to strike
    unit.AttackTarget = &target;
    unit.PerformAttack();
    EXPECT_EQ(target.hitPoint, 100 - unit.damage);
    EXPECT_EQ(beside.hitPoint, 100);
    EXPECT_FALSE(unit.isAnimationAttack);
    EXPECT_EQ(unit.m_TimeCooldown, unit.coolDownAttack);
}

TEST_F(MeleeUnitTest, OnlyTheHammerKnocksBackTheSoldiersItsAreaKills) {
    for (const bool isHammer : {true, false}) {
        SCOPED_TRACE(isHammer ? "hammer" : "infantry");
        // Takes the survivor of the first pass out of the list, so that the second pass strikes
        // only its own soldiers.
        Testing::Edit(group->listEnemyUnit).clear();
        // Both passes use the hammer's row, so the unit class alone makes the difference.
        const auto row = Row(UnitType::Hammer, 300.0f);
        Varnel::BaseMeleeUnit& unit =
            isHammer ? static_cast<Varnel::BaseMeleeUnit&>(
                           Spawn<Varnel::AxeUnit>({.team = UnitTeam::Ally}, row))
                     : Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Ally}, row);
        const std::vector<glm::vec3> spots = {{1, 0, 0}, {0, 0, -2}, {-1, 0.5f, 1}};
        std::vector<Soldier*> killed;
        for (glm::vec3 spot : spots) killed.push_back(&Trooper(UnitTeam::Enemy, spot, 5));
        Soldier& survivor = Trooper(UnitTeam::Enemy, {0, 0, 1.5f}, 500);
        Soldier& underfoot = Trooper(UnitTeam::Enemy, {0, 1, 0}, 5);  // no way to push it

        unit.PerformAttack();
        RunFrames(60, 1.0f / 30.0f);  // the 1.7 s push is over
        for (size_t i = 0; i < spots.size(); ++i) {
            const glm::vec3 at = killed[i]->CurrentWorldPos();
            EXPECT_EQ(killed[i]->hitPoint, 0);
            if (!isHammer) {
                EXPECT_EQ(at, spots[i]);
                continue;
            }
            const glm::vec3 away = glm::normalize(glm::vec3(spots[i].x, 0, spots[i].z));
            // The push has to be level and point straight away from the unit, 2 to 4 units far.
            // The spot (-1, 0.5, 1) is pushed along (-0.71, 0, 0.71) and keeps its height of 0.5.
            const glm::vec3 moved = at - spots[i];
            EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
            EXPECT_GE(glm::dot(moved, away), 2.0f - 1e-4f);
            EXPECT_LE(glm::dot(moved, away), 4.0f + 1e-4f);
            EXPECT_NEAR(glm::length(moved - glm::dot(moved, away) * away), 0.0f, 1e-3f);
        }
        EXPECT_EQ(survivor.CurrentWorldPos(), glm::vec3(0, 0, 1.5f));
        EXPECT_EQ(survivor.hitPoint, 500 - unit.damage);
        EXPECT_EQ(underfoot.hitPoint, 0);
        // Directly above the unit the horizontal offset is zero and cannot be normalized, so this
        // soldier dies where it stands.
        EXPECT_EQ(underfoot.CurrentWorldPos(), glm::vec3(0, 1, 0));
    }
}

TEST_F(MeleeUnitTest, TheAttackEffectPlaysOnAboutOneHitInThree) {
    const auto row = Row(UnitType::Infantry);
    auto& unit = Spawn<Varnel::InfantryUnit>({.team = UnitTeam::Ally}, row);
    Soldier& target = Trooper(UnitTeam::Enemy, {1, 0, 0}, 1000000);
    unit.AttackTarget = &target;
    int plays = 0;
    constexpr int kHits = 300;
    for (int i = 0; i < kHits; ++i) {
        // Moves the effect's clock on, so a time of 0 after the attack means that this very hit
        // started it.
        RunFrames(1);
        unit.PerformAttack();
        if (unit.m_AttackEffect->TimeSincePlay() == 0.0f && unit.m_AttackEffect->IsPlaying()) {
            ++plays;
        }
    }
    // One in three of 300 is about 100 plays. The bounds of 60 and 150 lie well outside the usual
    // random scatter of about 8.
    EXPECT_GT(plays, kHits / 5);
    EXPECT_LT(plays, kHits / 2);
}

}  // namespace
