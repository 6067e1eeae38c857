/*
 * Follows arrows and bullets through a whole life: setup, flight towards a target, a hit or
 * expiry, and removal. The tests fire a projectile, move time on by hand with Step, and read the
 * outcome from the target's hit points and from Listed, which is 3 while the projectile is in
 * flight and 0 once it is over. Visibility and some damage values depend on random rolls, so they
 * are checked by bounds over many tries or by rolling ahead on a copy of the generator.
 */
#include "battle/projectile_arrow.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "battle/projectile_bullet.h"
#include "data/game.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/trail_renderer.h"
#include "engine/random.h"
#include "engine/template/template_pool.h"
#include "tests/battle/projectile_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Testing::Shot;
using Testing::Structure;
using Varnel::ProjectileArrow;
using Varnel::UnitTeam;
using Varnel::UnitType;

constexpr float kFrame = 1.0f / 60.0f;

class ProjectileArrowTest : public Testing::ProjectileTest {
protected:
    Structure& Enemy(glm::vec3 pos, int hitPoint = 100) {
        return Place<Structure>({.team = UnitTeam::Enemy, .hitPoint = hitPoint, .pos = pos});
    }
};

struct ReachCase {
    const char* name;
    bool isBullet;
    float distance;  // from the arrow to where the target stands now
    bool wantHit;
};

// The limit is exclusive: 0.24 hits and exactly 0.25 does not. Each target is placed 8 away and
// moved after the shot, so a check against the position given at firing would miss in all four
// cases.
TEST_F(ProjectileArrowTest, HitsOnlyCloserThanAQuarterToWhereTheTargetStandsNow) {
    const ReachCase cases[] = {
        {"arrow at 0.24", false, 0.24f, true},
        {"arrow at 0.25", false, 0.25f, false},
        {"bullet at 0.24", true, 0.24f, true},
        {"bullet at 0.25", true, 0.25f, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        Structure& target = Enemy({0, 0, 8});
        ProjectileArrow& arrow =
            Fire<ProjectileArrow>(c.isBullet ? *bulletTemplate : *arrowTemplate,
                                  {.type = c.isBullet ? UnitType::Sniper : UnitType::Archer,
                                   .target = &target,
                                   .targetPos = {0, 0, 8}});
        target.GetTransform().SetPosition({0, 0, c.distance});  // it walked up to the arrow
        Step(0.0f);  // a frame of no time: the arrow stays where the distance was set
        EXPECT_EQ(target.hitPoint, c.wantHit ? 70 : 100);
        EXPECT_EQ(Listed(arrow), c.wantHit ? 0 : 3);
        EXPECT_EQ(arrow.m_TargetPos, glm::vec3(0, 0, c.distance));
        // A projectile that missed is still in flight and has to be removed before the next case.
        if (!c.wantHit) arrow.SetDestroy();
    }
}

TEST_F(ProjectileArrowTest, FollowsAMovingTargetAndHitsItOnce) {
    Structure& target = Enemy({0, 0, 6});
    ProjectileArrow& arrow =
        Fire<ProjectileArrow>(*arrowTemplate, {.target = &target, .targetPos = {0, 0, 6}});
    glm::vec3 standing{0.0f};
    int frames = 0;
    // The limit of 120 frames ends the loop if the arrow never arrives; the ASSERT after it then
    // reports the failure.
    while (Listed(arrow) > 0 && frames < 120) {
        // Taken before the step because the target walks on after it, even in the frame of the
        // hit. The distance check below therefore uses this position and not the target's latest
        // one.
        standing = target.CurrentWorldPos();
        Step(kFrame);
        ++frames;
        if (Listed(arrow) > 0) {
            const glm::vec3 towards =
                glm::normalize(target.CurrentWorldPos() - arrow.CurrentWorldPos());
            // A dot product above 0.9 keeps the heading within about 26 degrees of the target,
            // which leaves room for the target's sideways movement.
            EXPECT_GT(glm::dot(arrow.GetTransform().Forward(), towards), 0.9f) << frames;
        }
        target.GetTransform().SetPosition(standing + glm::vec3(0.1f, 0, 0));  // 6 units a second
    }
    ASSERT_EQ(Listed(arrow), 0);
    EXPECT_LT(frames, 60) << "reached well within its life time";
    // More than ten moves of 0.1 have passed, so the point of impact lies well away from the place
    // first aimed at.
    EXPECT_GT(standing.x, 1.0f);
    EXPECT_LT(glm::distance(arrow.CurrentWorldPos(), standing), ProjectileArrow::HIT_DISTANCE)
        << "it hit where the target stood then, not where it was fired at";
    EXPECT_EQ(target.hitPoint, 70);
    EXPECT_EQ(scene.Templates().FreeCount(*arrowTemplate), 1);

    // Further frames show that a spent arrow does no more damage: 100 - 30 stays 70.
    Step(kFrame);
    Step(kFrame);
    EXPECT_EQ(target.hitPoint, 70);
    EXPECT_EQ(target.totalDamage, 30);
}

TEST_F(ProjectileArrowTest, ATargetDyingInFlightLeavesItFlyingStraightUntilItExpires) {
    Structure& target = Enemy({0, 0, 40});
    Structure& bystander = Enemy({0, 0, 9});  // on the way straight on
    // The bystander is listed as damageable too, so its full hit points show that the arrow passed
    // it by, not that it could not be found.
    Testing::Edit(group->listEnemyDamageable) = {&target, &bystander};
    listener->bookDeaths = group;
    ProjectileArrow& arrow =
        Fire<ProjectileArrow>(*arrowTemplate, {.target = &target, .targetPos = {0, 0, 40}});
    // 0.125 is exact in binary, so 16 steps add up to exactly 2 without rounding. The arrow still
    // flies at 2.0 and goes at 2.125, in frame 17, which shows that the life time has to be
    // exceeded and not just reached.
    const float frame = 0.125f;  // 16 frames make exactly its life time
    Step(frame);
    Step(frame);
    target.SetDead();
    // An id of 0 stands for no target. The arrow drops its target on the death itself, before the
    // next step.
    EXPECT_EQ(arrow.TargetID(), 0);
    for (int i = 3; i <= 16; ++i) {
        Step(frame);
        ASSERT_EQ(Listed(arrow), 3) << "still flying after frame " << i;
        EXPECT_EQ(arrow.CurrentWorldPos().x, 0.0f);
        EXPECT_EQ(arrow.CurrentWorldPos().y, 0.0f);
    }
    EXPECT_GT(arrow.CurrentWorldPos().z, 9.0f) << "it passed the bystander";
    Step(frame);
    EXPECT_EQ(Listed(arrow), 0) << "gone once its life time is exceeded";
    EXPECT_EQ(bystander.hitPoint, 100);
    EXPECT_EQ(listener->deaths.size(), 1u);
}

// Counts the resets and still passes each one on, so the arrow behaves as usual while the test
// sees how often its life ends.
class CountingArrow : public ProjectileArrow {
public:
    int resets = 0;
    void OnResetAll() override {
        ++resets;
        ProjectileArrow::OnResetAll();
    }
};

TEST_F(ProjectileArrowTest, ExpiringAndArrivingInOneUpdateEndsItsLifeOnce) {
    Structure& target = Enemy({0, 0, 1});
    auto& arrow = Make("Arrow").AddComponent<CountingArrow>();  // of no pool: each removal warns
    arrow.SetupConfig(UnitType::Archer, 30, 0.0f, UnitTeam::Ally, {0, 0, 0}, glm::quat(1, 0, 0, 0),
                      &target, {0, 0, 1});
    // This arrow was not fired through the fixture, so it is entered by hand in the three lists
    // that a flying projectile is found in.
    Testing::Edit(group->listProjectile) = {&arrow};
    Testing::Edit(group->listBaseControl) = {&arrow};
    Testing::Edit(group->listSpawn) = {&arrow};
    // 1.9 + 0.2 passes the life time of 2 in a single step, so expiry and arrival fall into the
    // same update. Expiry has to win.
    arrow.m_LifeTime = 1.9f;
    // Taken after the setup, so that resets made by the setup itself are not counted.
    const int resetsAtStart = arrow.resets;

    Step(0.2f);  // past its life time, and close enough
    // Both calls meet an arrow that is already finished and must do nothing: one reset and one
    // logged removal in total.
    arrow.SetDestroy();
    arrow.OnDestroyMe();  // a level reset meeting it
    EXPECT_EQ(Listed(arrow), 0);
    EXPECT_EQ(arrow.resets - resetsAtStart, 1);
    EXPECT_EQ(log.Count("TemplateHelper.Destroy"), 1u);
    EXPECT_EQ(target.hitPoint, 100) << "an arrow past its life hurts nobody";
}

TEST_F(ProjectileArrowTest, HalfAreShownWithMeshAndTrailTogetherAndAllHit) {
    // At 0.1 the target is within reach from the start, so each shot hits in a step of no time.
    // Its 100000 hit points outlast the 400 shots of 1 damage.
    Structure& target = Enemy({0, 0, 0.1f}, 100000);
    const int shots = 400;
    int shown = 0;
    for (int i = 0; i < shots; ++i) {
        ProjectileArrow& arrow =
            Fire<ProjectileArrow>(*arrowTemplate, {.damage = 1, .target = &target});
        ASSERT_EQ(arrow.m_Mesh->enabled, arrow.m_Trail->enabled);
        shown += arrow.m_Mesh->enabled ? 1 : 0;
        Step(0.0f);
        ASSERT_EQ(Listed(arrow), 0);
    }
    EXPECT_EQ(target.totalDamage, shots);
    // For an even chance 200 of 400 are expected with a standard deviation of 10. The bounds of
    // 160 and 240 lie four deviations away, so chance alone rarely fails the test.
    EXPECT_GT(shown, shots * 2 / 5);
    EXPECT_LT(shown, shots * 3 / 5);
}

TEST_F(ProjectileArrowTest, ABulletsSecondRollDecides) {
    int decidedBySecond = 0;
    for (int i = 0; i < 40; ++i) {
        // A copy of the shared generator: rolling on it leaves the shared one where it was, so the
        // shot below draws the same numbers. A further roll made before these two while firing
        // would break the prediction.
        Engine::Random ahead = Engine::Random::Shared();
        const bool first = ahead.Range(0, 2) == 0;
        const bool second = ahead.Range(0, 2) == 0;
        auto& bullet = Fire<Varnel::ProjectileBullet>(*bulletTemplate, {.type = UnitType::Sniper});
        EXPECT_EQ(bullet.m_Mesh->enabled, second);
        EXPECT_EQ(bullet.m_Trail->enabled, second);
        EXPECT_EQ(bullet.SPEED(), 30.0f);
        decidedBySecond += first != second ? 1 : 0;
        bullet.SetDestroy();
    }
    EXPECT_GT(decidedBySecond, 0) << "the rolls must differ sometimes for this to tell";
}

// The lowest and highest damage allowed for a base damage of 100. Equal bounds mean that the
// damage must not vary.
struct VariedCase {
    const char* name;
    int version;
    UnitTeam team;
    UnitType type;
    int low;
    int high;
};

TEST_F(ProjectileArrowTest, EnemyArchersDamageVariesByVersion) {
    const VariedCase cases[] = {
        {"version 1", 1, UnitTeam::Enemy, UnitType::Archer, 20, 180},
        {"version 2", 2, UnitTeam::Enemy, UnitType::Archer, 15, 180},
        {"version 3", 3, UnitTeam::Enemy, UnitType::Archer, 10, 180},
        {"version 0", 0, UnitTeam::Enemy, UnitType::Archer, 100, 100},
        {"version 4", 4, UnitTeam::Enemy, UnitType::Archer, 100, 100},
        {"ally archer", 1, UnitTeam::Ally, UnitType::Archer, 100, 100},
        {"enemy infantry", 1, UnitTeam::Enemy, UnitType::Infantry, 100, 100},
    };
    for (const VariedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The version is set before the setups below, which are where the damage is rolled; the
        // arrow is never stepped here.
        group->Game()->enemyVariedDamageVersion = c.version;
        ProjectileArrow& arrow = Fire<ProjectileArrow>(*arrowTemplate, {});
        // Both start outside every tested range, so the first setup replaces them.
        int least = 1000;
        int most = 0;
        for (int i = 0; i < 2000; ++i) {
            arrow.SetupConfig(c.type, 100, 0.0f, c.team, {}, glm::quat(1, 0, 0, 0), nullptr, {});
            least = std::min(least, arrow.m_Damage);
            most = std::max(most, arrow.m_Damage);
        }
        EXPECT_GE(least, c.low);
        EXPECT_LE(most, c.high);
        // From 20 to 180 there are 161 whole values, so 2000 evenly spread rolls give about 12 for
        // each, and coming within 5 of both ends is practically certain. Where low and high are
        // both 100, the two checks before this one already pin the damage to 100.
        EXPECT_LE(least, c.low + 5) << "the whole range is reached";
        EXPECT_GE(most, c.high - 5);
        arrow.SetDestroy();
    }
}

TEST_F(ProjectileArrowTest, SetupStartsALifeAfresh) {
    Structure& target = Enemy({0, 0, 5});
    ProjectileArrow& arrow = Fire<ProjectileArrow>(*arrowTemplate, {.damage = 12,
                                                                    .aoe = 1.5f,
                                                                    .team = UnitTeam::Enemy,
                                                                    .start = {1, 2, 3},
                                                                    .target = &target,
                                                                    .targetPos = {0, 0, 5}});
    // Leaves traces of an earlier life in the arrow, since a pooled instance is used again. The
    // second setup has to overwrite them all, so it is given values that differ from the first.
    arrow.m_LifeTime = 1.0f;
    arrow.m_IsLiving = false;
    arrow.m_Trail->Record({9, 9, 9}, 0.0);
    // Without a recorded point, the check for an empty trail at the end would prove nothing.
    ASSERT_FALSE(arrow.m_Trail->Points().empty());
    arrow.SetupConfig(UnitType::Infantry, 7, 0.5f, UnitTeam::Ally, {4, 5, 6}, glm::quat(1, 0, 0, 0),
                      nullptr, {7, 8, 9});
    EXPECT_EQ(arrow.m_LifeTime, 0.0f);
    EXPECT_TRUE(arrow.m_IsLiving);
    EXPECT_EQ(arrow.m_Damage, 7);
    EXPECT_EQ(arrow.m_Aoe, 0.5f);
    EXPECT_EQ(arrow.m_ProjectileTeam, UnitTeam::Ally);
    EXPECT_EQ(arrow.UnitType(), UnitType::Infantry);
    // A null target is accepted: the id becomes 0 and the arrow keeps the given position to aim
    // at.
    EXPECT_EQ(arrow.TargetID(), 0);
    EXPECT_EQ(arrow.m_TargetPosition, glm::vec3(7, 8, 9));
    EXPECT_EQ(arrow.CurrentWorldPos(), glm::vec3(4, 5, 6));
    EXPECT_TRUE(arrow.m_Trail->Points().empty());
}

}  // namespace
