/*
 * Flies cannon balls to their landing and checks what the blast does to the soldiers and
 * structures around it. Three tests fire a ball from the pool, run frames of a sixtieth of a
 * second, then read the kept events, the hit points and the lists. A landing works as a chain: the
 * ball raises CANNON_HIT_POSITION, and the projectile controller turns that event into damage for
 * the other side. Two tests join the chain in the middle, one by calling the controller and one by
 * raising the event. The last test covers the impact effect alone.
 */
#include "battle/projectile_cannon_ball.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "battle/impact_effect.h"
#include "battle/projectile_controller.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/template_helper.h"
#include "engine/display/particle_effect.h"
#include "engine/template/template_pool.h"
#include "tests/battle/projectile_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Testing::Soldier;
using Testing::Structure;
using Varnel::ProjectileCannonBall;
using Varnel::UnitTeam;
using Varnel::UnitType;
using GamePlayEvents = Varnel::EventList::GamePlay;

// Compares each axis on its own, so every one of the three must differ by less than 1e-4.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class CannonBallTest : public Testing::ProjectileTest {
protected:
    // Deaths are booked on the group, so the killed leave the lists of their side while a blast is
    // still being dealt out.
    CannonBallTest() { listener->bookDeaths = group; }

    // A soldier in the lists of its side, as the spawn controller enters it.
    Soldier& Trooper(UnitTeam team, glm::vec3 pos, int hitPoint = 100) {
        Soldier& soldier = Place<Soldier>({.team = team, .hitPoint = hitPoint, .pos = pos});
        group->JoinFight(&soldier);
        return soldier;
    }
    Structure& Tower(glm::vec3 pos) {
        // The cast is unchecked and relies on Enlist making a Structure. Towers are on the Enemy
        // side, so only an ally ball can hurt them.
        return static_cast<Structure&>(Enlist({.team = UnitTeam::Enemy, .pos = pos}));
    }
    ProjectileCannonBall& Fire(UnitTeam team, glm::vec3 start, glm::vec3 targetPos,
                               Varnel::BaseDamageable* target = nullptr) {
        // Damage 30 and radius 2 are fixed here, and the wanted numbers below rest on them: a hit
        // takes a soldier from 100 to 70.
        return ProjectileTest::Fire<ProjectileCannonBall>(*ballTemplate, {.type = UnitType::Cannon,
                                                                          .damage = 30,
                                                                          .aoe = 2.0f,
                                                                          .team = team,
                                                                          .start = start,
                                                                          .target = target,
                                                                          .targetPos = targetPos});
    }
    // Looks through everything the listener has kept, so an earlier landing still counts until
    // raised is cleared.
    bool Landed() const { return !Raised(GamePlayEvents::CANNON_HIT_POSITION).empty(); }
};

struct SideCase {
    const char* name;
    UnitTeam shooter;
    // The order must match the hitPoints vector that the test builds after the landing.
    std::vector<int> wantHitPoints;  // tower, walked-away target, enemy soldier, ally, edge
};

TEST_F(CannonBallTest, LandsOnTheOldSpotAndHurtsTheOtherSideStrictlyWithinItsRadius) {
    // With the ally ball, the tower at 1.5 and the enemy soldier at 1 lie inside radius 2 and drop
    // to 70, while the edge soldier at exactly 2 keeps 100. With the enemy ball only the ally
    // soldier is both on the other side and inside.
    const SideCase cases[] = {
        {"ally ball", UnitTeam::Ally, {70, 100, 70, 100, 100}},
        {"enemy ball", UnitTeam::Enemy, {100, 100, 100, 70, 100}},
    };
    const glm::vec3 spot{15, 0, 0};
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one scene, so the first case's units must leave the lists before the
        // second begins. Its events must go too, or Landed would be true from the start and
        // front() would return the old landing.
        Testing::Edit(group->listAllyUnit).clear();
        Testing::Edit(group->listEnemyUnit).clear();
        Testing::Edit(group->listAllyDamageable).clear();
        Testing::Edit(group->listEnemyDamageable).clear();
        listener->raised.clear();
        Structure& tower = Tower(spot + glm::vec3(1.5f, 0, 0));
        // The walker and the edge soldier stand on the side the ball can hurt. Otherwise their
        // untouched 100 would say nothing about distance.
        const UnitTeam targetSide = c.shooter == UnitTeam::Ally ? UnitTeam::Enemy : UnitTeam::Ally;
        Soldier& walker = Trooper(targetSide, spot);
        Soldier& enemy = Trooper(UnitTeam::Enemy, spot + glm::vec3(0, 0, 1));
        Soldier& ally = Trooper(UnitTeam::Ally, spot + glm::vec3(0, 0, -1));
        Soldier& edge = Trooper(targetSide, spot + glm::vec3(2, 0, 0));  // exactly the radius
        ProjectileCannonBall& ball = Fire(c.shooter, {0, 0, 0}, spot, &walker);
        // The target leaves after the shot and ends 10 units from the spot. Its full hit points
        // show that the ball keeps to targetPos and does not follow the target.
        walker.GetTransform().SetPosition({25, 0, 0});

        RunFrames(15);  // half its flight of 15 units at 30 a second
        const glm::vec3 halfway = ball.CurrentWorldPos();
        EXPECT_GT(halfway.y, 1.0f) << "on its arc";
        EXPECT_GT(halfway.x, 0.5f);
        // At an even speed the ball would be at x = 7.5 by now, so a limit of 6 rules out a linear
        // flight.
        EXPECT_LT(halfway.x, 6.0f) << "slow at first, fast at the end";
        // The whole flight takes 15 / 30 = 0.5 seconds, or 30 frames. Frame 27 must come before
        // the landing and frame 33 after it, which leaves three frames of slack on either side.
        RunFrames(12);
        EXPECT_FALSE(Landed());
        RunFrames(6);
        // Stops the test here on failure, because the front() calls below need a list that is not
        // empty.
        ASSERT_TRUE(Landed());

        std::vector<const char*> order;
        for (const Testing::RaisedEvent& event : listener->raised) {
            if (event.name == GamePlayEvents::SPAWN_EFFECT) order.push_back("effect");
            if (event.name == GamePlayEvents::CANNON_HIT_POSITION) order.push_back("hit");
        }
        EXPECT_EQ(order, (std::vector<const char*>{"effect", "hit"}));
        const Varnel::EventParam effect = Raised(GamePlayEvents::SPAWN_EFFECT).front();
        EXPECT_EQ(effect.sender, &ball);
        EXPECT_TRUE(Near(effect.p0.As<glm::vec3>(), spot));
        const Varnel::EventParam hit = Raised(GamePlayEvents::CANNON_HIT_POSITION).front();
        EXPECT_EQ(hit.sender, &ball);
        // The payload runs team, damage, radius, place, the same order in which
        // OnCannonHitPosition takes its arguments.
        EXPECT_EQ(hit.p0.As<UnitTeam>(), c.shooter);
        EXPECT_EQ(hit.p1.As<int>(), 30);
        EXPECT_EQ(hit.p2.As<float>(), 2.0f);
        EXPECT_TRUE(Near(hit.p3.As<glm::vec3>(), spot));

        const std::vector<int> hitPoints = {tower.hitPoint, walker.hitPoint, enemy.hitPoint,
                                            ally.hitPoint, edge.hitPoint};
        EXPECT_EQ(hitPoints, c.wantHitPoints);
        EXPECT_EQ(Listed(ball), 0);
        EXPECT_FALSE(ball.GetGameObject().ActiveSelf()) << "back in its pool";
    }
}

// With start and target equal, the flight has no length and no direction. The exact comparison of
// the landing place also fails on a NaN, which never equals anything.
TEST_F(CannonBallTest, AZeroDistanceBallLandsAtItsFirstStep) {
    const glm::vec3 spot{3, 0, 3};
    Soldier& enemy = Trooper(UnitTeam::Enemy, spot);
    ProjectileCannonBall& ball = Fire(UnitTeam::Ally, spot, spot);
    RunFrames(1);
    ASSERT_TRUE(Landed());
    EXPECT_EQ(Raised(GamePlayEvents::CANNON_HIT_POSITION).front().p3.As<glm::vec3>(), spot);
    EXPECT_EQ(enemy.hitPoint, 70);
    EXPECT_EQ(Listed(ball), 0);
}

TEST_F(CannonBallTest, ALevelResetInFlightLandsNothingAndTheBallFliesAgain) {
    const glm::vec3 spot{10, 0, 0};
    Soldier& enemy = Trooper(UnitTeam::Enemy, spot);
    ProjectileCannonBall& ball = Fire(UnitTeam::Ally, {0, 0, 0}, spot);
    // The flight of 10 units takes 20 frames, so the reset catches the ball a quarter of the way
    // through.
    RunFrames(5);
    // The loop walks a copy, so it stays valid even if OnDestroyMe changes listSpawn.
    const std::vector<Varnel::BaseComponent*> spawned = group->listSpawn;
    for (Varnel::BaseComponent* component : spawned) component->OnDestroyMe();
    Testing::Edit(group->listSpawn).clear();
    Testing::Edit(group->listBaseControl).clear();
    Testing::Edit(group->listProjectile).clear();
    // Three times the full flight, so a ball that was still travelling would have landed by now.
    RunFrames(60);
    EXPECT_TRUE(Raised(GamePlayEvents::SPAWN_EFFECT).empty());
    EXPECT_FALSE(Landed());
    EXPECT_EQ(enemy.hitPoint, 100);
    EXPECT_EQ(scene.Templates().FreeCount(*ballTemplate), 1);

    ProjectileCannonBall& again = Fire(UnitTeam::Ally, {0, 0, 0}, spot);
    EXPECT_EQ(&again, &ball) << "the same instance, recycled";
    RunFrames(60);
    // Events were not cleared between the two flights, so a single hit means that the first one
    // never landed, not even late.
    EXPECT_EQ(Raised(GamePlayEvents::CANNON_HIT_POSITION).size(), 1u);
    EXPECT_EQ(enemy.hitPoint, 70);
}

TEST_F(CannonBallTest, TheKilledArePushedAwayOverTheirTweenAndTheRestStay) {
    const glm::vec3 spot{0, 0, 0};
    // Damage 50 within radius 3 kills east, south, onSpot and the building, which makes the four
    // deaths. The survivor keeps 50 of 100, outside stands at 3.5, and the ruin is already at 0
    // and must not die again.
    Soldier& east = Trooper(UnitTeam::Ally, {1, 0, 0}, 50);
    Soldier& south = Trooper(UnitTeam::Ally, {0, 0.5f, -2}, 30);
    Soldier& onSpot = Trooper(UnitTeam::Ally, spot, 10);
    Soldier& survivor = Trooper(UnitTeam::Ally, {0, 0, 1}, 100);
    Soldier& building = Trooper(UnitTeam::Ally, {-1, 0, 0}, 20);
    building.isBuilding = true;
    Structure& ruin = Place<Structure>({.team = UnitTeam::Ally, .hitPoint = 0, .pos = {0, 0, 2}});
    Testing::Edit(group->listAllyDamageable).push_back(&ruin);  // the fallen stay listed
    Soldier& outside = Trooper(UnitTeam::Ally, {0, 0, 3.5f}, 10);

    projectiles->OnCannonHitPosition(UnitTeam::Enemy, 50, 3.0f, spot);
    EXPECT_EQ(listener->deaths.size(), 4u)
        << "each one in the radius, though deaths shrink the list";
    EXPECT_EQ(survivor.hitPoint, 50);
    EXPECT_EQ(outside.hitPoint, 10);
    // Two steps of a full second let the push tweens run to their end before positions are read.
    RunFrames(2, 1.0f);

    const glm::vec3 eastEnd = east.CurrentWorldPos();
    EXPECT_EQ(eastEnd.y, 0.0f);
    EXPECT_EQ(eastEnd.z, 0.0f);
    // The push is between 3 and 7 units long, so only its limits can be checked. East starts at x
    // = 1 and must end between 4 and 8, south starts at z = -2 and must end between -9 and -5.
    EXPECT_GE(eastEnd.x, 1.0f + 3.0f - 1e-4f);
    EXPECT_LE(eastEnd.x, 1.0f + 7.0f + 1e-4f);
    const glm::vec3 southEnd = south.CurrentWorldPos();
    EXPECT_EQ(southEnd.x, 0.0f);
    EXPECT_EQ(southEnd.y, 0.5f) << "pushed along the ground only";
    EXPECT_GE(southEnd.z, -2.0f - 7.0f - 1e-4f);
    EXPECT_LE(southEnd.z, -2.0f - 3.0f + 1e-4f);
    // Its offset from the blast is the zero vector, which can't be normalised; a NaN position
    // would fail this comparison.
    EXPECT_EQ(onSpot.CurrentWorldPos(), spot) << "no direction to push in";
    EXPECT_EQ(survivor.CurrentWorldPos(), glm::vec3(0, 0, 1));
    EXPECT_EQ(building.CurrentWorldPos(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(ruin.CurrentWorldPos(), glm::vec3(0, 0, 2)) << "only those this ball killed";
}

TEST_F(CannonBallTest, TheLandingEventReachesTheControllerThroughTheBus) {
    Soldier& ally = Trooper(UnitTeam::Ally, {2, 0, 2}, 100);
    Varnel::EventController::RaiseEvent(
        GamePlayEvents::CANNON_HIT_POSITION,
        Varnel::EventParam(nullptr, UnitTeam::Enemy, 40, 1.0f, glm::vec3(2, 0, 2.5f)));
    // The ally stands 0.5 from the blast, inside radius 1, so 100 - 40 = 60. The same event again
    // would leave 20 if the controller still listened.
    EXPECT_EQ(ally.hitPoint, 60);
    projectiles->GetGameObject().SetActive(false);
    Varnel::EventController::RaiseEvent(
        GamePlayEvents::CANNON_HIT_POSITION,
        Varnel::EventParam(nullptr, UnitTeam::Enemy, 40, 1.0f, glm::vec3(2, 0, 2.5f)));
    EXPECT_EQ(ally.hitPoint, 60) << "a switched-off controller hears nothing";
}

TEST_F(CannonBallTest, TheImpactEffectPlaysAndLeavesTwoSecondsLater) {
    Engine::GameObject& effectTemplate = MakeInactive("Impact");
    auto& impact = effectTemplate.AddComponent<Varnel::ImpactEffect>();
    impact.m_PsEffect = &effectTemplate.AddComponent<Engine::ParticleEffect>();
    // The effect pointer is set before the template is set up, so that clones are made from a
    // complete object.
    Varnel::TemplateHelper::SetUpTemplate(&effectTemplate);
    auto* shown = Varnel::TemplateHelper::Clone<Varnel::ImpactEffect>(&effectTemplate);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->m_PsEffect, nullptr);
    shown->SetDestroy();
    EXPECT_TRUE(shown->m_PsEffect->IsPlaying());
    // The ticks bracket the two seconds: 1.9 after 19 of them, 2.1 after 21. Neither check falls
    // on the limit itself, where float rounding could decide.
    RunFrames(19, 0.1f);
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
    RunFrames(2, 0.1f);
    EXPECT_FALSE(shown->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.Templates().FreeCount(effectTemplate), 1);
}

}  // namespace
