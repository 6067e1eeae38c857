/*
 * Tests the behaviour shared by things that can be hit, using a bare structure that counts its
 * display updates and saves, and a listener that records deaths. Damage and loading both lead to
 * the same death event, which carries a flag telling a death in play from one found in saved data.
 * The later cases cover attack points and the push-back, whose movement depends on the frames that
 * are run.
 */
#include "battle/base_damageable.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/random.h"
#include "engine/tween/ease.h"
#include "tests/battle/battle_fixture.h"

namespace {

using Testing::Structure;
using Varnel::UnitTeam;

class BaseDamageableTest : public Testing::BattleTest {};

// Hits applied in turn to one structure, with the totals expected afterwards.
struct HitCase {
    const char* name;
    int hitPoint;  // before the hits; the maximum is 10
    std::vector<int> hits;
    int wantHitPoint;
    int wantTotalDamage;
    int wantDeaths;
    // Display updates: a hit that leaves the target alive gives one, a killing hit gives none.
    int wantUpdates;
    // Saves: each hit on a living target gives one, the killing hit included.
    int wantSaves;
};

// Damage is counted in full even beyond what is left: from 10, hits of 4 and 25 leave 0 and count
// 29. That target has one update, from the first hit, and two saves. A hit of -5 counts as nothing
// and can't heal, but still updates and saves; a dead target ignores a hit altogether.
TEST_F(BaseDamageableTest, HitsTakeHitPointsCountDamageAndKillOnce) {
    const HitCase cases[] = {
        {"partial", 10, {3}, 7, 3, 0, 1, 1},
        {"exact", 10, {10}, 0, 10, 1, 0, 1},
        {"overkill counts whole", 10, {4, 25}, 0, 29, 1, 1, 2},
        {"dead takes nothing", 10, {10, 5, 5}, 0, 10, 1, 0, 1},
        {"already dead", 0, {5}, 0, 0, 0, 0, 0},
        {"negative heals nothing", 6, {-5}, 6, 0, 0, 1, 1},
        {"zero", 6, {0}, 6, 0, 0, 1, 1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener outlives the structures, so deaths of the previous case have to go first.
        listener->deaths.clear();
        Structure& target = Place<Structure>({});
        target.maxHitPoint = 10;
        target.hitPoint = c.hitPoint;
        for (const int hit : c.hits) target.TakeDamage(hit);
        EXPECT_EQ(target.hitPoint, c.wantHitPoint);
        EXPECT_EQ(target.totalDamage, c.wantTotalDamage);
        EXPECT_EQ(target.IsALive(), c.wantHitPoint > 0);
        EXPECT_EQ(target.updates, c.wantUpdates);
        EXPECT_EQ(target.saves, c.wantSaves);
        ASSERT_EQ(static_cast<int>(listener->deaths.size()), c.wantDeaths);
        for (const Testing::DeathEvent& death : listener->deaths) {
            EXPECT_EQ(death.sender, &target);
            EXPECT_FALSE(death.isLoadData);
        }
    }
}

// The damage counted is the maximum of 40, not the 15 hit points that were left. The second call
// finds the target dead and adds neither damage nor another event.
TEST_F(BaseDamageableTest, SetDeadKillsTheLivingOnly) {
    Structure& target = Place<Structure>({.hitPoint = 40});
    target.hitPoint = 15;
    target.SetDead();
    target.SetDead();
    EXPECT_EQ(target.hitPoint, 0);
    EXPECT_EQ(target.totalDamage, 40);
    EXPECT_EQ(listener->deaths.size(), 1u);
}

// A saved state and what loading makes of it. The structure belongs to milestone 2, so a lane at
// milestone 1 has not reached it yet.
struct LoadCase {
    const char* name;
    int laneMilestone;  // current milestone of the structure's lane
    int hitPoint;
    bool isDestroyed;
    int wantHitPoint;
    bool wantDestroyed;
    bool wantDeadWhileLoading;
    int wantSaves;
};

// In play, saved hit points are clamped to 0 and the maximum, 80 to 50 and -7 to 0, and 0 counts
// as dead whatever the flag says. Before its milestone a structure gets full hit points and saves
// only if that changed them: 10 becomes 50 with one save, 50 stays without one. The destroyed flag
// is kept as loaded.
TEST_F(BaseDamageableTest, LoadingClampsHitPointsAndKeepsFutureStructuresWhole) {
    const LoadCase cases[] = {
        {"in play", 2, 30, false, 30, false, false, 0},
        {"above the maximum", 2, 80, false, 50, false, false, 0},
        {"below zero, flagged", 2, -7, true, 0, true, true, 0},
        {"zero without the flag", 2, 0, false, 0, false, true, 0},
        {"flag with hit points", 2, 10, true, 10, false, false, 0},
        {"not yet in play", 1, 10, false, 50, false, false, 1},
        {"not yet in play, flagged", 1, 0, true, 50, true, false, 1},
        {"not yet in play, whole", 1, 50, false, 50, false, false, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        listener->deaths.clear();
        stage->SetCurMilestoneCache(3, c.laneMilestone);
        Structure& structure = Place<Structure>({.lane = 3});
        structure.BuildingLoadData(2, 7, c.hitPoint, 50, c.isDestroyed);
        EXPECT_EQ(structure.milestone, 2);
        EXPECT_EQ(structure.level, 7);
        EXPECT_EQ(structure.maxHitPoint, 50);
        EXPECT_EQ(structure.hitPoint, c.wantHitPoint);
        EXPECT_EQ(structure.isDestroyed, c.wantDestroyed);
        EXPECT_EQ(structure.saves, c.wantSaves);
        EXPECT_EQ(structure.updates, c.wantDeadWhileLoading ? 0 : 1);
        ASSERT_EQ(listener->deaths.size(), c.wantDeadWhileLoading ? 1u : 0u);
        if (c.wantDeadWhileLoading) {
            EXPECT_TRUE(listener->deaths[0].isLoadData);
        }
    }
}

// Points lie within 1 unit of the target and at its own height. The same seed must repeat the
// whole sequence, so a change in how many random numbers a point draws would also shift later
// users of the shared generator.
TEST_F(BaseDamageableTest, AttackPointsAreNewGroundOffsetsFromTheSharedGenerator) {
    Structure& target = Place<Structure>({.pos = {4, 2, -3}});
    Engine::Random::Shared().InitState(99);
    std::vector<glm::vec3> first;
    for (int i = 0; i < 200; ++i) first.push_back(target.AttackPos());
    for (int i = 1; i < 200; ++i) EXPECT_NE(first[i], first[i - 1]);
    for (const glm::vec3 point : first) {
        EXPECT_EQ(point.y, 2.0f);
        EXPECT_LE(glm::distance(point, target.CurrentWorldPos()), 1.0f + 1e-6f);
    }
    Engine::Random::Shared().InitState(99);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(target.AttackPos(), first[i]) << i;
    EXPECT_EQ(target.LookAtPos(), target.CurrentWorldPos());
}

TEST_F(BaseDamageableTest, PushBackSlidesOverItsTimeUnlessABuilding) {
    Structure& soldier = Place<Structure>({.pos = {0, 0, 0}});
    Structure& building = Place<Structure>({.pos = {5, 0, 0}});
    building.isBuilding = true;
    soldier.TweenMove({0, 0, -1}, {0, 0, 4});
    building.TweenMove({5, 0, -1}, {5, 0, 4});
    EXPECT_FALSE(building.m_Tween.IsActive());
    EXPECT_TRUE(soldier.m_Tween.IsActive());
    // The soldier faces the first point while it is moved towards the second, so it slides
    // backwards.
    EXPECT_NEAR(glm::dot(soldier.Transform().Forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);

    // 85 steps of 0.01 s are half of the 1.7 s slide. The ease-out has covered about 87 percent of
    // the 4 units by then, which a linear move would fail. The bounds lie one step apart because
    // the tween may not count its first step.
    RunFrames(85, 0.01f);  // half way, give or take the step it began in
    const auto along = [](float seconds) {
        return 4.0f * Engine::Evaluate(Engine::Ease::OutCirc, seconds / 1.7f);
    };
    EXPECT_GE(soldier.CurrentWorldPos().z, along(0.84f));
    EXPECT_LE(soldier.CurrentWorldPos().z, along(0.85f));
    EXPECT_EQ(building.CurrentWorldPos(), glm::vec3(5, 0, 0));
    // 171 steps make 1.71 s, just past the end.
    RunFrames(86, 0.01f);
    EXPECT_EQ(soldier.CurrentWorldPos(), glm::vec3(0, 0, 4));
    EXPECT_FALSE(soldier.m_Tween.IsActive());
}

TEST_F(BaseDamageableTest, ResetCompletesThePushBackAndClearsTheDamage) {
    Structure& soldier = Place<Structure>({.hitPoint = 10});
    soldier.TakeDamage(10);
    soldier.isDestroyed = true;
    soldier.TweenMove({0, 0, -1}, {0, 0, 4});
    RunFrames(2, 0.1f);
    // Only 0.2 s of the slide has run, yet the soldier ends at its target: the reset completes the
    // tween instead of dropping it halfway.
    soldier.OnInit();
    EXPECT_EQ(soldier.CurrentWorldPos(), glm::vec3(0, 0, 4));
    EXPECT_EQ(soldier.totalDamage, 0);
    EXPECT_FALSE(soldier.isDestroyed);
    EXPECT_FALSE(soldier.m_Tween.IsActive());
}

}  // namespace
