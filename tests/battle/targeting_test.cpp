/*
 * Checks how the battle group chooses attack and marching targets and what it drops when a unit
 * dies. Units are entered through the fixture or written straight into the group's lists, then the
 * group is queried and its answers, lists, target references and counters are compared. The attack
 * table runs both the search and its scan variant, which have to agree. List order matters
 * throughout, because equal distances go to the earlier entry.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "battle/projectile_arrow.h"
#include "data/player_secret.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Testing::Placement;
using Varnel::BaseDamageable;
using Varnel::UnitTeam;

class TargetingTest : public Testing::BattleTest {
protected:
    // GoogleTest builds a new fixture for every test, so each test in this file starts with the
    // flag on.
    TargetingTest() { group->isCheckTargetIndex = true; }
};

// One row of the attack table. The expected target is an index, since the units exist only once
// the row has been entered; nullopt means the search has to return null.
struct SeekCase {
    const char* name;
    std::vector<Placement> field;  // entered in this order
    UnitTeam seeker;
    float agroRange;
    int lane;
    std::optional<int> want;  // index into field
};

constexpr UnitTeam kAlly = UnitTeam::Ally;
constexpr UnitTeam kEnemy = UnitTeam::Enemy;

// The seeker stands at the origin; lane 1 is at milestone 1, lane 2 at milestone 0.
TEST_F(TargetingTest, AttackSearchFiltersByLaneMilestoneLifeAndActivityThenTakesTheNearest) {
    // A row names just the placement fields it depends on. Distances are three-dimensional and the
    // limit is inclusive: (3, 0, 4) is exactly 5 away and is found at range 5, while z = 4.001 is
    // not. In "height counts" the first unit, (3, 4, 0), is 5 away and the second 4.5, so index 1
    // wins; measured on the ground alone the first would win with 3.
    const SeekCase cases[] = {
        {"target of lane 0 for lane 1", {{.lane = 0, .pos = {3, 0, 0}}}, kAlly, 5, 1, 0},
        {"seeker of lane 0 reaches lane 2", {{.lane = 2, .pos = {3, 0, 0}}}, kAlly, 5, 0, 0},
        {"other lane", {{.lane = 2, .pos = {3, 0, 0}}}, kAlly, 5, 1, std::nullopt},
        {"milestone beyond the lane's",
         {{.lane = 1, .milestone = 2, .pos = {1, 0, 0}},
          {.lane = 1, .milestone = 1, .pos = {2, 0, 0}}},
         kAlly,
         5,
         1,
         1},
        {"beyond the milestone of lane 0",
         {{.milestone = 1, .pos = {1, 0, 0}}},
         kAlly,
         5,
         2,
         std::nullopt},
        {"immortal enemy", {{.pos = {1, 0, 0}, .isImmortal = true}}, kAlly, 5, 1, std::nullopt},
        {"immortal ally is still hit",
         {{.team = kAlly, .pos = {1, 0, 0}, .isImmortal = true}},
         kEnemy,
         5,
         1,
         0},
        {"dead", {{.hitPoint = 0, .pos = {1, 0, 0}}, {.pos = {4, 0, 0}}}, kAlly, 5, 1, 1},
        {"dead ally",
         {{.team = kAlly, .hitPoint = 0, .pos = {1, 0, 0}}},
         kEnemy,
         5,
         1,
         std::nullopt},
        {"ally of another lane",
         {{.team = kAlly, .lane = 2, .pos = {1, 0, 0}}},
         kEnemy,
         5,
         1,
         std::nullopt},
        {"inactive", {{.pos = {1, 0, 0}, .isActive = false}}, kAlly, 5, 1, std::nullopt},
        {"exactly at the range", {{.pos = {3, 0, 4}}}, kAlly, 5, 1, 0},
        {"just beyond the range", {{.pos = {3, 0, 4.001f}}}, kAlly, 5, 1, std::nullopt},
        {"height counts", {{.pos = {3, 4, 0}}, {.pos = {0, 0, 4.5f}}}, kAlly, 5, 1, 1},
        {"height beyond the range", {{.pos = {0, 4, 3}}}, kAlly, 4.9f, 1, std::nullopt},
        {"range 0 at the seeker", {{.pos = {0, 0, 0}}}, kAlly, 0, 1, 0},
        {"range 0 beside it", {{.pos = {0.001f, 0, 0}}}, kAlly, 0, 1, std::nullopt},
        {"negative range", {{.pos = {0, 0, 0}}}, kAlly, -1, 1, std::nullopt},
        {"nearest wins",
         {{.pos = {4, 0, 0}}, {.pos = {-2, 0, 0}}, {.pos = {0, 0, 3}}},
         kAlly,
         5,
         1,
         1},
        {"equal distances keep list order",
         {{.pos = {0, 0, 3}}, {.pos = {3, 0, 0}}, {.pos = {-3, 0, 0}}},
         kAlly,
         5,
         1,
         0},
        {"equal distances, first ones filtered",
         {{.lane = 2, .pos = {0, 0, 3}}, {.pos = {-3, 0, 0}}, {.pos = {3, 0, 0}}},
         kAlly,
         5,
         1,
         1},
        {"allies ignore allies", {{.team = kAlly, .pos = {1, 0, 0}}}, kAlly, 5, 1, std::nullopt},
    };
    // Set before the searches, because the milestone rows need it: at milestone 1 the nearer unit
    // of milestone 2 is passed over and the one of milestone 1, at distance 2, is taken.
    stage->SetCurMilestoneCache(1, 1);
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied between rows; otherwise a nearer unit left from an earlier row
        // could win.
        Testing::Edit(group->listEnemyDamageable).clear();
        Testing::Edit(group->listAllyDamageable).clear();
        std::vector<BaseDamageable*> field;
        // Filled in the row's order, so that the expected index points at the matching unit.
        for (const Placement& placement : c.field) field.push_back(&Enlist(placement));
        BaseDamageable* found = group->SeekTargetAttack(c.seeker, c.agroRange, {0, 0, 0}, c.lane);
        EXPECT_EQ(found, c.want ? field[*c.want] : nullptr);
        // Comparing pointers makes the two searches agree on ties and on finding nothing, not just
        // on the distance.
        EXPECT_EQ(found, group->SeekTargetAttackScan(c.seeker, c.agroRange, {0, 0, 0}, c.lane));
    }
}

TEST_F(TargetingTest, ADestroyedStructureStaysListedButIsNeverChosen) {
    BaseDamageable& gate = Enlist({.pos = {1, 0, 0}});
    BaseDamageable& tower = Enlist({.pos = {3, 0, 0}});
    EXPECT_EQ(group->SeekTargetAttack(kAlly, 5, {0, 0, 0}, 1), &gate);
    gate.TakeDamage(gate.maxHitPoint);
    gate.isDestroyed = true;
    group->OnUnitDead(&gate);
    // The death leaves the structure listed, so the search itself has to pass it over: at distance
    // 1 the gate would otherwise beat the tower at 3.
    EXPECT_EQ(group->listEnemyDamageable, (std::vector<BaseDamageable*>{&gate, &tower}));
    EXPECT_EQ(group->SeekTargetAttack(kAlly, 5, {0, 0, 0}, 1), &tower);
    // The candidates of the last search hold the tower alone, so the gate was left out before the
    // choice and did not merely lose it.
    EXPECT_EQ(group->m_ListTargetTemp, (std::vector<BaseDamageable*>{&tower}));
}

TEST_F(TargetingTest, MarchPointIsNearARandomReachableTargetOrTheOrigin) {
    EXPECT_EQ(group->SeekTargetMarching(1), glm::vec3(0.0f));
    stage->SetCurMilestoneCache(1, 1);
    Enlist({.lane = 2, .pos = {50, 0, 0}});
    Enlist({.milestone = 2, .pos = {-50, 0, 0}});
    Enlist({.pos = {0, 0, 50}, .isImmortal = true});
    Enlist({.hitPoint = 0, .pos = {0, 0, -50}});
    // Each of the four units fails one condition: another lane, milestone 2 against 1,
    // immortality, or no hit points. The answer is therefore the same as on an empty field.
    EXPECT_EQ(group->SeekTargetMarching(1), glm::vec3(0.0f));

    // The two points are 10 apart, so a march point within 1 of one cannot be within 1 of the
    // other and the index is unambiguous.
    const glm::vec3 reachable[] = {{10, 0, 0}, {20, 0, 0}};
    Enlist({.lane = 1, .milestone = 1, .pos = reachable[0]});
    Enlist({.pos = reachable[1]});
    int near[2] = {0, 0};
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 point = group->SeekTargetMarching(1);
        const int index = glm::distance(point, reachable[0]) <= 1.0f   ? 0
                          : glm::distance(point, reachable[1]) <= 1.0f ? 1
                                                                       : -1;
        // Has to stop the test here, since an index of -1 would write outside the array on the
        // next line.
        ASSERT_NE(index, -1) << point.x << " " << point.z;
        ++near[index];
    }
    // With even chances each target gets about 100 of the 200 draws, with a standard deviation
    // near 7, so a bound of 50 is far from chance failures.
    EXPECT_GT(near[0], 50);
    EXPECT_GT(near[1], 50);
}

TEST_F(TargetingTest, ADeathDropsTheTargetEverywhereAndTheSoldierFromItsLists) {
    auto& ally = Place<Testing::Soldier>({.team = kAlly});
    // The kind under which this soldier's death is looked up further down.
    ally.kind = Varnel::UnitType::Archer;
    auto& enemy = Place<Testing::Soldier>({.team = kEnemy});
    auto& attacker = Place<Testing::Soldier>({.team = kAlly});
    ally.AttackTarget = &enemy;
    attacker.AttackTarget = &enemy;
    auto& projectile = Make("Arrow").AddComponent<Varnel::ProjectileArrow>();
    projectile.AttackTarget = &enemy;
    auto& barrack = Place<Varnel::EnemyBarrack>({.team = kEnemy});
    barrack.AddUnit(&enemy);
    Testing::Edit(group->listAllyUnit) = {&ally, &attacker};
    Testing::Edit(group->listAllyDamageable) = {&ally, &attacker};
    Testing::Edit(group->listEnemyUnit) = {&enemy};
    Testing::Edit(group->listEnemyDamageable) = {&barrack, &enemy};
    Testing::Edit(group->listEnemyBarrack) = {&barrack};
    Testing::Edit(group->listProjectile) = {&projectile};
    // Makes sure the projectile had a target before the death; without it, the 0 expected
    // afterwards would prove nothing.
    ASSERT_EQ(projectile.TargetID(), enemy.ID());

    group->OnUnitDead(&enemy);
    EXPECT_FALSE(ally.AttackTarget);
    EXPECT_FALSE(attacker.AttackTarget);
    EXPECT_EQ(projectile.TargetID(), 0);
    EXPECT_TRUE(group->listEnemyUnit.empty());
    EXPECT_EQ(group->listEnemyDamageable, (std::vector<BaseDamageable*>{&barrack}));
    EXPECT_EQ(barrack.listSlot, std::vector<bool>{false});  // its rally slot is free again
    EXPECT_FALSE(barrack.listUnit[0]);
    EXPECT_EQ(group->PlayerData()->numberDeadEnemy, 1);

    // The enemy already left its list, so the ally's death does not reach its target reference,
    // which stays set.
    enemy.AttackTarget = &ally;
    attacker.AttackTarget = &barrack;
    group->OnUnitDead(&ally);
    EXPECT_EQ(enemy.AttackTarget.Get(), &ally);  // no longer listed
    EXPECT_EQ(group->listAllyUnit, (std::vector<Varnel::BaseUnit*>{&attacker}));
    EXPECT_EQ(group->listAllyDamageable, (std::vector<BaseDamageable*>{&attacker}));
    ASSERT_TRUE(group->PlayerData()->deadAllies);
    // The factory supplies 0 for a missing kind, so an uncounted death shows up as 0 against 1.
    EXPECT_EQ(group->PlayerData()->deadAllies->GetOrAdd(Varnel::UnitType::Archer, [] { return 0; }),
              1);

    // The ally's death must leave this target alone, and it has to be set for the next check to
    // mean anything.
    ASSERT_EQ(attacker.AttackTarget.Get(), &barrack);
    group->OnUnitDead(&barrack);  // a structure: only the targets change
    EXPECT_FALSE(attacker.AttackTarget);
    EXPECT_EQ(group->listEnemyDamageable, (std::vector<BaseDamageable*>{&barrack}));
    EXPECT_EQ(barrack.unitCount, 1);
    EXPECT_EQ(group->PlayerData()->numberDeadEnemy, 1);
}

TEST_F(TargetingTest, GetUnitFindsBySideAndId) {
    auto& ally = Place<Testing::Soldier>({.team = kAlly});
    auto& enemy = Place<Testing::Soldier>({.team = kEnemy});
    Testing::Edit(group->listAllyUnit) = {&ally};
    Testing::Edit(group->listEnemyUnit) = {&enemy};
    EXPECT_EQ(group->GetUnit(ally.ID(), kAlly), &ally);
    EXPECT_EQ(group->GetUnit(enemy.ID(), kEnemy), &enemy);
    // Team None still finds an enemy by its id, whereas asking on the wrong side gives null
    // although the id exists.
    EXPECT_EQ(group->GetUnit(enemy.ID(), UnitTeam::None), &enemy);
    EXPECT_EQ(group->GetUnit(enemy.ID(), kAlly), nullptr);
}

}  // namespace
