/*
 * Drives the spawn controller through its event handler and by direct calls, and checks what it
 * leaves in the battle group. A shoot event becomes a projectile, and a spawn request becomes a
 * soldier that is handed to the building that sent it. Impact effects and gold labels come from
 * pools, hang under the effect parent and go back by themselves once their time is up. The tests
 * read the group's lists, the pool counts and the log, and run frames only where flight or timing
 * matters. A missing template or balance row makes nothing, while a spawn request from a sender of
 * the wrong type ends the process.
 */
#include "battle/spawn_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/impact_effect.h"
#include "config/game_config.h"
#include "core/event_list.h"
#include "core/unit_spawn_data.h"
#include "data/player_secret.h"
#include "engine/transform.h"
#include "tests/battle/spawn_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Testing::Soldier;
using Varnel::UnitTeam;
using Varnel::UnitType;
using GamePlayEvents = Varnel::EventList::GamePlay;

// A 0.2 s delay, for example, is looked at after 3 steps (0.15 s) and after 5 (0.25 s), so
// rounding in the summed time cannot change the outcome.
constexpr float kStep = 0.05f;  // seconds per frame: every check falls between two steps

bool Near(glm::vec3 a, glm::vec3 b) {
    // The tolerance is absolute and applies to each axis by itself; all three have to be within
    // it.
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class SpawnControllerTest : public Testing::SpawnTest {
protected:
    // A ranged soldier double at (2, 0, 1) facing +x, not set up.
    Soldier& Shooter(UnitType kind) {
        Soldier& shooter = Place<Soldier>({.team = UnitTeam::Ally, .pos = {2.0f, 0.0f, 1.0f}});
        shooter.kind = kind;
        shooter.damage = 40;
        shooter.attackAoe = 1.5f;
        // The quarter turn about y points the soldier along +x, so a muzzle offset that ignored
        // the rotation would show up on the wrong axis.
        shooter.Transform().SetRotation(Engine::QuaternionFromEuler({0.0f, 90.0f, 0.0f}));
        return shooter;
    }
    // The one instance of the template under the parent, or null.
    Engine::GameObject* OnlyChild(Engine::GameObject* parent) {
        // Two or more children give null as well, so a duplicate fails the caller's assert just as
        // a missing instance does.
        return parent->Children().size() == 1 ? parent->Children().front() : nullptr;
    }
};

TEST_F(SpawnControllerTest, IsRegisteredAndReachedThroughItsAccessor) {
    EXPECT_EQ(group->Spawn(), spawn);
    EXPECT_TRUE(spawn->IsActive());
    // The accessor's controller reports the state of its object, so switching the object off is
    // enough to make it inactive.
    spawn->GetGameObject().SetActive(false);
    EXPECT_FALSE(spawn->IsActive());
}

TEST_F(SpawnControllerTest, EachKindShootsItsProjectile) {
    // Sniper and cannon have a projectile of their own; the remaining kinds, None included, use
    // the arrow.
    const std::pair<UnitType, Engine::GameObject*> cases[] = {
        {UnitType::Sniper, bulletTemplate}, {UnitType::Archer, arrowTemplate},
        {UnitType::Cannon, ballTemplate},   {UnitType::Infantry, arrowTemplate},
        {UnitType::Tanker, arrowTemplate},  {UnitType::Hammer, arrowTemplate},
        {UnitType::None, arrowTemplate},
    };
    for (const auto& [type, want] : cases) {
        EXPECT_EQ(spawn->GetProjectileTemplate(type), want) << Varnel::EnumName(type);
        Soldier& shooter = Shooter(type);
        // Empties the list so that this pass's shot is entry 0. The earlier projectiles are only
        // taken off the list here.
        Testing::Edit(group->listProjectile).clear();
        spawn->OnEventRaise(GamePlayEvents::RANGER_UNIT_SHOOT, Varnel::EventParam(&shooter));
        ASSERT_EQ(group->listProjectile.size(), 1u) << Varnel::EnumName(type);
        EXPECT_EQ(TemplateOf(group->listProjectile[0]->GetGameObject()), want)
            << Varnel::EnumName(type);
    }
}

TEST_F(SpawnControllerTest, AShotIsAimedAtWhereItsTargetIsNow) {
    Soldier& shooter = Shooter(UnitType::Archer);
    auto& target = Place<Testing::Structure>({.team = UnitTeam::Enemy, .pos = {2.0f, 0.0f, 9.0f}});
    shooter.AttackTarget = &target;
    shooter.AttackTargetPosition = {2.0f, 0.0f, 9.0f};
    // Moves the target after its position was recorded: the shooter still holds x = 2 while the
    // target stands at x = 6.
    target.Transform().SetPosition({6.0f, 0.0f, 9.0f});

    spawn->OnEventRaise(GamePlayEvents::RANGER_UNIT_SHOOT, Varnel::EventParam(&shooter));
    ASSERT_EQ(group->listProjectile.size(), 1u);
    Varnel::BaseProjectile& shot = *group->listProjectile[0];
    EXPECT_EQ(Listed(shot), 3);
    EXPECT_EQ(shot.GetGameObject().Parent(), group->groupProjectile);
    // The shooter's own record is brought up to date too, not just the projectile's copy of it.
    EXPECT_TRUE(Near(shooter.AttackTargetPosition, {6.0f, 0.0f, 9.0f}));
    EXPECT_TRUE(Near(shot.m_TargetPosition, {6.0f, 0.0f, 9.0f}));
    EXPECT_EQ(shot.AttackTarget.Get(), &target);
    // Its own position, one unit ahead (it faces +x) and one up.
    EXPECT_TRUE(Near(shot.CurrentWorldPos(), {3.0f, 1.0f, 1.0f}));
    const glm::quat aim = shooter.ProjectileRotByPosition({6.0f, 0.0f, 9.0f});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is what has to be 1.
    EXPECT_NEAR(std::abs(glm::dot(shot.CurrentQuaternion(), aim)), 1.0f, 1e-5f);
    EXPECT_EQ(shot.m_Damage, 40);
    EXPECT_EQ(shot.m_Aoe, 1.5f);
    EXPECT_EQ(shot.m_ProjectileTeam, UnitTeam::Ally);
    EXPECT_EQ(shot.m_UnitType, UnitType::Archer);
}

TEST_F(SpawnControllerTest, AShotWithoutATargetFliesToTheLastRecordedPosition) {
    Soldier& cannon = Shooter(UnitType::Cannon);
    // No AttackTarget is set, so this recorded point is all the shot has to go by, and it must
    // come through unchanged.
    cannon.AttackTargetPosition = {5.0f, 0.0f, 5.0f};
    spawn->SpawnProjectile(&cannon);
    ASSERT_EQ(group->listProjectile.size(), 1u);
    const Varnel::BaseProjectile& ball = *group->listProjectile[0];
    EXPECT_EQ(ball.AttackTarget.Get(), nullptr);
    EXPECT_TRUE(Near(cannon.AttackTargetPosition, {5.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(Near(ball.m_TargetPosition, {5.0f, 0.0f, 5.0f}));
    const glm::quat aim = cannon.ProjectileRotByPosition({5.0f, 0.0f, 5.0f});
    EXPECT_NEAR(std::abs(glm::dot(ball.CurrentQuaternion(), aim)), 1.0f, 1e-5f);

    RunFrames(30);
    const auto landings = Raised(GamePlayEvents::CANNON_HIT_POSITION);
    // One landing for one ball; the position travels in the event's p3.
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_TRUE(Near(landings[0].p3.As<glm::vec3>(), {5.0f, 0.0f, 5.0f}));
}

TEST_F(SpawnControllerTest, TheImpactEffectShowsAboveTheLandingAndGoesBackAfterTwoSeconds) {
    // Counts are compared with this starting value, so the test does not depend on how many
    // instances the pool holds.
    const int freeBefore = FreeCount(*impactTemplate);
    // The sender is null: an effect request needs only a position, unlike a spawn request, which
    // must come from a building.
    spawn->OnEventRaise(GamePlayEvents::SPAWN_EFFECT,
                        Varnel::EventParam(nullptr, glm::vec3(4.0f, 1.0f, -2.0f)));
    Engine::GameObject* effect = OnlyChild(group->groupEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<Varnel::ImpactEffect>(), nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    // The effect is lifted by 0.2, from y = 1.0 to y = 1.2.
    EXPECT_TRUE(Near(effect->GetTransform().Position(), {4.0f, 1.2f, -2.0f}));
    EXPECT_EQ(FreeCount(*impactTemplate), freeBefore - 1);

    RunFrames(39, kStep);  // 1.95 s
    EXPECT_TRUE(effect->ActiveSelf());
    // 41 steps in all, 2.05 s, just past the two seconds.
    RunFrames(2, kStep);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(FreeCount(*impactTemplate), freeBefore);
}

TEST_F(SpawnControllerTest, AGoldLabelRisesAfterItsDelayFadesAndGoesBack) {
    // An odd place for the template, so a label that kept the template's position instead of
    // taking the requested one would be noticed.
    goldTemplate->GetGameObject().GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    const int freeBefore = FreeCount(goldTemplate->GetGameObject());
    // Amount, start position, delay in seconds and font size, in that order.
    spawn->StartGoldEffect(25, {1.0f, 2.0f, 3.0f}, 0.2f, 22.0f);
    Engine::GameObject* object = OnlyChild(group->groupEffect);
    ASSERT_NE(object, nullptr);
    auto* label = object->GetComponent<Engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+25<sprite=\"coin\" index=0>");
    EXPECT_EQ(label->fontSize, 22.0f);
    EXPECT_EQ(label->color.w, 1.0f);
    EXPECT_EQ(label->color.x, 1.0f);  // only the alpha is changed
    EXPECT_TRUE(Near(object->GetTransform().Position(), {1.0f, 2.0f, 3.0f}));
    const glm::quat facing = Engine::QuaternionFromEuler({50.0f, -145.0f, 0.0f});
    EXPECT_NEAR(std::abs(glm::dot(object->GetTransform().Rotation(), facing)), 1.0f, 1e-5f);
    // The label has already left the pool, as the count below shows, but stays hidden until its
    // delay is over.
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(FreeCount(goldTemplate->GetGameObject()), freeBefore - 1);

    RunFrames(3, kStep);  // 0.15 s
    EXPECT_FALSE(object->ActiveSelf());
    RunFrames(2, kStep);  // 0.25 s: rising
    EXPECT_TRUE(object->ActiveSelf());
    const float rising = object->GetTransform().Position().y;
    EXPECT_GT(rising, 2.0f);
    EXPECT_LT(rising, 7.0f);
    EXPECT_EQ(label->color.w, 1.0f);
    // 25 steps in all, 1.05 s after the 0.2 s delay. The climb of five units, from y = 2 to y = 7,
    // is complete while the fade is still under way, so the two overlap and end at different
    // times.
    RunFrames(20, kStep);  // 1.25 s: risen, fading since 0.7 s
    EXPECT_TRUE(Near(object->GetTransform().Position(), {1.0f, 7.0f, 3.0f}));
    EXPECT_GT(label->color.w, 0.0f);
    EXPECT_LT(label->color.w, 1.0f);
    RunFrames(8, kStep);  // 1.65 s
    EXPECT_TRUE(object->ActiveSelf());
    // The label lasts 1.5 s beyond its delay, so it ends at 1.7 s: still shown after 33 steps
    // (1.65 s), gone after 35 (1.75 s).
    RunFrames(2, kStep);  // 1.75 s
    EXPECT_EQ(label->color.w, 0.0f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(FreeCount(goldTemplate->GetGameObject()), freeBefore);
}

TEST_F(SpawnControllerTest, TwoCoinsGiveTwoLabelsATenthApart) {
    spawn->StartGoldEffect(3, {0.0f, 0.0f, 0.0f}, 0.0f, 17.5f);
    spawn->StartGoldEffect(4, {2.0f, 0.0f, 0.0f}, 0.1f, 17.5f);
    const auto children = group->groupEffect->Children();
    ASSERT_EQ(children.size(), 2u);
    // Kept from the start, because the checks go on after a label has been switched off and
    // returned.
    Engine::GameObject* first = children[0];
    Engine::GameObject* second = children[1];
    EXPECT_EQ(first->GetComponent<Engine::Label>()->text, "+3<sprite=\"coin\" index=0>");
    EXPECT_EQ(second->GetComponent<Engine::Label>()->text, "+4<sprite=\"coin\" index=0>");

    RunFrames(1, kStep);  // 0.05 s
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    // After 21 steps the first label has had 1.05 s and is at the top; the second, which started
    // 0.1 s later, has had 0.95 s and is still climbing.
    RunFrames(20, kStep);  // 1.05 s
    EXPECT_TRUE(Near(first->GetTransform().Position(), {0.0f, 5.0f, 0.0f}));
    EXPECT_LT(second->GetTransform().Position().y, 5.0f);
    // 1.55 s is past the first label's 1.5 s, while the second has used 1.45 s of its own.
    RunFrames(10, kStep);  // 1.55 s
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    RunFrames(2, kStep);  // 1.65 s
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(SpawnControllerTest, AMissingTemplateIsReportedOnceAtWakeUpAndNotSpawned) {
    templates.cannonImpactEffectObj = nullptr;
    templates.textGoldEffect = nullptr;
    log.Clear();
    // The fixture has woken the controller once already with a full catalogue. Waking it again by
    // hand repeats the check with the two entries gone, and the log was cleared so that only this
    // run counts.
    spawn->BehaviourAwake();
    EXPECT_EQ(log.Count("'cannonImpactEffectObj'"), 1u);
    EXPECT_EQ(log.Count("'textGoldEffect'"), 1u);
    EXPECT_EQ(log.Count("'arrowObj'"), 0u);

    // Cleared again: from here on the missing templates must be passed over in silence, however
    // often they are asked for.
    log.Clear();
    for (int i = 0; i < 3; ++i) {
        spawn->SpawnEffect({0.0f, 0.0f, 0.0f});
        spawn->StartGoldEffect(1, {0.0f, 0.0f, 0.0f}, 0.0f, 22.0f);
    }
    EXPECT_TRUE(group->groupEffect->Children().empty());
    EXPECT_TRUE(log.Entries().empty());
}

// One spawn request with its expected outcome; wantTemplate is the name of the template object and
// wantRow the name of the balance row.
struct SpawnCase {
    const char* name;
    UnitTeam team;
    UnitType type;
    bool isImmortal;
    int playerLevel;
    const char* wantTemplate;
    const char* wantRow;
};

TEST_F(SpawnControllerTest, ASpawnRequestMakesRegistersAndHandsOverTheSoldier) {
    // The row depends on side, player level and isImmortal. An enemy at player level 1 uses
    // "enemyStage1" and at level 2 "enemy"; an immortal one at level 3 uses "enemyOnTower". The
    // ally row stays "ally" even at level 1.
    const SpawnCase cases[] = {
        {"ally", UnitTeam::Ally, UnitType::Archer, false, 1, "AllyArcher", "ally Archer"},
        {"enemy at level 1", UnitTeam::Enemy, UnitType::Infantry, false, 1, "EnemyInfantry",
         "enemyStage1 Infantry"},
        {"enemy", UnitTeam::Enemy, UnitType::Hammer, false, 2, "EnemyHammer", "enemy Hammer"},
        {"enemy on a structure", UnitTeam::Enemy, UnitType::Sniper, true, 3, "EnemySniper",
         "enemyOnTower Sniper"},
    };
    const glm::quat facing = Engine::QuaternionFromEuler({0.0f, 180.0f, 0.0f});
    for (const SpawnCase& c : cases) {
        // Set before the request, since the level decides which enemy row is picked.
        group->PlayerData()->level = c.playerLevel;
        auto& building = Make("Barrack").AddComponent<Testing::Building>();
        // Level 7, milestone 2, rally index 5 and lane 1 all differ, as do the two positions, so
        // values that were swapped on the way to the soldier would be caught.
        const Varnel::UnitSpawnData data(c.team, c.type, 7, 2, {1.0f, 0.0f, 4.0f},
                                         {3.0f, 0.0f, 6.0f}, 5, facing, c.isImmortal, 1);
        spawn->OnEventRaise(GamePlayEvents::SPAWN_UNIT, Varnel::EventParam(&building, data));

        ASSERT_EQ(building.added.size(), 1u) << c.name;
        Varnel::BaseUnit* unit = building.added[0];
        ASSERT_NE(unit, nullptr) << c.name;
        const bool isAlly = c.team == UnitTeam::Ally;
        EXPECT_EQ(TemplateOf(unit->GetGameObject())->Name(), c.wantTemplate) << c.name;
        EXPECT_EQ(unit->GetGameObject().Parent(),
                  isAlly ? group->groupAllyUnit : group->groupEnemyUnit)
            << c.name;
        ASSERT_NE(unit->m_Config, nullptr) << c.name;
        EXPECT_EQ(unit->m_Config->name, c.wantRow) << c.name;
        EXPECT_EQ(unit->unitTeam, c.team) << c.name;
        EXPECT_EQ(unit->level, 7) << c.name;
        EXPECT_EQ(unit->milestone, 2) << c.name;
        EXPECT_EQ(unit->rallyIndex, 5) << c.name;
        EXPECT_EQ(unit->laneAttack, 1) << c.name;
        EXPECT_EQ(unit->isImmortal, c.isImmortal) << c.name;
        // A soldier on a structure is immortal and stays put; the two flags are opposites.
        EXPECT_EQ(unit->isCanMove, !c.isImmortal) << c.name;
        EXPECT_TRUE(Near(unit->CurrentWorldPos(), {1.0f, 0.0f, 4.0f})) << c.name;
        EXPECT_TRUE(Near(unit->m_OriginRallyPos, {3.0f, 0.0f, 6.0f})) << c.name;

        // The lists may hold different base types. The comparison converts the unit's pointer to
        // the list's type, so one generic lambda serves them all.
        const auto count = [unit](const auto& list) {
            return std::count(list.begin(), list.end(), unit);
        };
        EXPECT_EQ(count(group->listBaseControl), 1) << c.name;
        EXPECT_EQ(count(group->listSpawn), 1) << c.name;
        // The unit must be in both lists of its own side and in neither list of the other.
        EXPECT_EQ(count(group->listAllyDamageable), isAlly ? 1 : 0) << c.name;
        EXPECT_EQ(count(group->listAllyUnit), isAlly ? 1 : 0) << c.name;
        EXPECT_EQ(count(group->listEnemyDamageable), isAlly ? 0 : 1) << c.name;
        EXPECT_EQ(count(group->listEnemyUnit), isAlly ? 0 : 1) << c.name;
    }
}

TEST_F(SpawnControllerTest, AKindWithoutTemplateOrBalanceRowMakesNothing) {
    allyTemplates.unitCannonObj = nullptr;
    auto& allyRows = group->Config()->listBalanceConfig.front().allyUnitConfig;
    // Removes the tanker from the ally rows but leaves its template in place, so this kind fails
    // on the row alone.
    std::erase_if(allyRows,
                  [](const Varnel::UnitConfig& row) { return row.unitType == UnitType::Tanker; });
    // Three different gaps: None is no real kind, the cannon has lost its template and the tanker
    // its row.
    for (UnitType type : {UnitType::None, UnitType::Cannon, UnitType::Tanker}) {
        auto& building = Make("Barrack").AddComponent<Testing::Building>();
        const Varnel::UnitSpawnData data(UnitTeam::Ally, type, 1, 1, {}, {}, 0, {}, false, 1);
        spawn->OnEventRaise(GamePlayEvents::SPAWN_UNIT, Varnel::EventParam(&building, data));
        EXPECT_TRUE(building.added.empty()) << Varnel::EnumName(type);
    }
    EXPECT_TRUE(group->listSpawn.empty());
    EXPECT_TRUE(group->listAllyUnit.empty());
    // Nothing may be left hanging under the parent either, not even an instance that was made
    // before the gap was noticed.
    EXPECT_TRUE(group->groupAllyUnit->Children().empty());
    EXPECT_EQ(log.Count("no row for unitType Tanker"), 1u);
}

using SpawnControllerDeathTest = SpawnControllerTest;

// googletest runs suites whose names end in DeathTest ahead of the others, which is what the alias
// of the fixture is for.
TEST_F(SpawnControllerDeathTest, ASpawnRequestFromANonBuildingStops) {
    auto& sender = Place<Testing::Structure>({});
    const Varnel::UnitSpawnData data(UnitTeam::Enemy, UnitType::Archer, 1, 1, {}, {}, 0, {}, false,
                                     1);
    // The call runs in a child process whose error output must match the text, so the stop does
    // not take the test program down with it.
    EXPECT_DEATH(spawn->OnEventRaise(GamePlayEvents::SPAWN_UNIT, Varnel::EventParam(&sender, data)),
                 "the sender must be an IBuilding");
}

}  // namespace
