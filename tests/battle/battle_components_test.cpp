/*
 * Loads JSON templates into object trees and checks that battle components come out with the right
 * values and links. The fixture registers the component types first, then each test loads a tree
 * with LoadClean and compares the fields with objects reached through Children(). Links are
 * written as paths from the root of the template, and the type of the field decides whether a path
 * yields an object or one of its components. One test also clones a loaded soldier to see that its
 * links move over to the copy.
 */
#include "battle/battle_components.h"

#include <gtest/gtest.h>

#include "base/base_components.h"
#include "base/game_touch.h"
#include "battle/animation_event.h"
#include "battle/game_play_group.h"
#include "battle/impact_effect.h"
#include "battle/melee_units.h"
#include "battle/projectile_arrow.h"
#include "battle/projectile_bullet.h"
#include "battle/projectile_cannon_ball.h"
#include "battle/projectile_controller.h"
#include "battle/ranger_units.h"
#include "battle/spawn_controller.h"
#include "battle/stage_component.h"
#include "battle/test_controller.h"
#include "core/core_components.h"
#include "core/template_helper.h"
#include "engine/animation/animator.h"
#include "engine/camera.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/particle_effect.h"
#include "engine/display/trail_renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/template/engine_components.h"
#include "tests/support/template_fixture.h"

namespace {

class BattleComponentsTest : public Testing::TemplateTest {
protected:
    // Registration sits in the constructor because googletest builds the fixture before each test
    // body, and a template can name a component type only once it is registered. Engine, core and
    // base types are needed too, since the battle templates mix them, as with Camera and GameTouch
    // below.
    BattleComponentsTest() {
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBaseComponents();
        Varnel::RegisterBattleComponents();
    }
};

TEST_F(BattleComponentsTest, TheGroupsSceneParentsLoadFromATemplate) {
    // The path "Camera" is used twice with different results: mainCamera receives the Camera
    // component, TranMainCam the object that carries it. The path "." stands for the root itself,
    // which is how gameTouch finds the component next to the group.
    Engine::GameObject& root = LoadClean("battle", R"({
        "components": [
            {"type": "GamePlayGroup", "mainCamera": "Camera", "TranMainCam": "Camera",
             "transStage": "Stage", "groupAllyUnit": "Allies", "groupEnemyUnit": "Enemies",
             "groupProjectile": "Projectiles", "groupEffect": "Effects", "gameTouch": ".",
             "psIntro": "Intro"},
            {"type": "GameTouch"}
        ],
        "children": [
            {"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "Stage", "components": [{"type": "StageComponent"}]},
            {"name": "Allies"}, {"name": "Enemies"}, {"name": "Projectiles"}, {"name": "Effects"},
            {"name": "Intro", "components": [{"type": "ParticleEffect"}]}
        ]
    })");
    const auto* group = root.GetComponent<Varnel::GamePlayGroup>();
    ASSERT_NE(group, nullptr);
    // Children come in the order of the template, so index 0 is Camera and index 6 is Intro.
    // Inserting a child in the JSON shifts every index after it.
    const auto children = root.Children();
    EXPECT_EQ(group->mainCamera, children[0]->GetComponent<Engine::Camera>());
    EXPECT_EQ(group->TranMainCam, children[0]);
    EXPECT_EQ(group->transStage, children[1]);
    EXPECT_EQ(group->groupAllyUnit, children[2]);
    EXPECT_EQ(group->groupEnemyUnit, children[3]);
    EXPECT_EQ(group->groupProjectile, children[4]);
    EXPECT_EQ(group->groupEffect, children[5]);
    EXPECT_EQ(group->gameTouch, root.GetComponent<Varnel::GameTouch>());
    EXPECT_EQ(group->psIntro, children[6]->GetComponent<Engine::ParticleEffect>());
    EXPECT_NE(children[1]->GetComponent<Varnel::StageComponent>(), nullptr);
}

// A component names even its own object by the path from the root: the arrow's mesh is "Arrow",
// not ".". Its trail, "Arrow/Trail", is a child written further down in the same block, so a link
// may point ahead in the text.
TEST_F(BattleComponentsTest, ProjectilesFindTheirLookAndEffectsInTheirTemplates) {
    Engine::GameObject& root = LoadClean("projectiles", R"({
        "components": [{"type": "ProjectileController", "cannonBallEase": "OutQuad"}],
        "children": [
            {"name": "Arrow", "components": [
                {"type": "ProjectileArrow", "m_Trail": "Arrow/Trail", "m_Mesh": "Arrow"},
                {"type": "MeshRenderer"}],
             "children": [{"name": "Trail", "components": [{"type": "TrailRenderer"}]}]},
            {"name": "Bullet", "components": [
                {"type": "ProjectileBullet", "m_Mesh": "Bullet"}, {"type": "MeshRenderer"}]},
            {"name": "Ball", "components": [
                {"type": "ProjectileCannonBall", "m_Mesh": "Ball"}, {"type": "MeshRenderer"}]},
            {"name": "Impact", "components": [
                {"type": "ImpactEffect", "m_PsEffect": "Impact"}, {"type": "ParticleEffect"}]}
        ]
    })");
    const auto* controller = root.GetComponent<Varnel::ProjectileController>();
    ASSERT_NE(controller, nullptr);
    // Enum values are written by name in the template; "OutQuad" has to arrive as the matching
    // Ease value.
    EXPECT_EQ(controller->cannonBallEase, Engine::Ease::OutQuad);
    const auto children = root.Children();
    const auto* arrow = children[0]->GetComponent<Varnel::ProjectileArrow>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->m_Mesh, children[0]->GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(arrow->m_Trail, children[0]->Children()[0]->GetComponent<Engine::TrailRenderer>());
    const auto* bullet = children[1]->GetComponent<Varnel::ProjectileBullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->m_Mesh, children[1]->GetComponent<Engine::MeshRenderer>());
    // The bullet's template gives no trail, and a link that is left out stays null instead of
    // taking some other object's trail.
    EXPECT_EQ(bullet->m_Trail, nullptr);
    const auto* ball = children[2]->GetComponent<Varnel::ProjectileCannonBall>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->m_Mesh, children[2]->GetComponent<Engine::MeshRenderer>());
    const auto* impact = children[3]->GetComponent<Varnel::ImpactEffect>();
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->m_PsEffect, children[3]->GetComponent<Engine::ParticleEffect>());
}

// The axe covers lists of links, the cannon its crew and fire effect, and the object "Kinds" shows
// that the other four soldier types are registered. Body1 has no MeshRenderer, which is why the
// mesh list names Body0 alone.
TEST_F(BattleComponentsTest, SoldiersFindTheirAgentBodiesMeshesAndEffectsInTheirTemplates) {
    Engine::GameObject& root = LoadClean("soldiers", R"({
        "children": [
            {"name": "Axe", "components": [
                {"type": "AxeUnit", "unitTeam": "Enemy", "isBuilding": false, "laneAttack": 2,
                 "m_NavAgent": "Axe", "m_BodyStageObjs": ["Axe/Body0", "Axe/Body1"],
                 "m_ListMeshMainUnit": ["Axe/Body0"], "m_AttackEffect": "Axe/Swing"},
                {"type": "NavAgent"}],
             "children": [
                {"name": "Body0", "components": [
                    {"type": "Animator"}, {"type": "AnimationEvent"}, {"type": "MeshRenderer"}]},
                {"name": "Body1", "components": [{"type": "Animator"}, {"type": "AnimationEvent"}]},
                {"name": "Swing", "components": [{"type": "ParticleEffect"}]}]},
            {"name": "Cannon", "components": [
                {"type": "CannonUnit", "unitTeam": "Ally", "m_SubPlayerAnim": "Cannon/Crew",
                 "m_FireEffect": "Cannon/Fire"}],
             "children": [
                {"name": "Crew", "components": [{"type": "Animator"}]},
                {"name": "Fire", "components": [{"type": "ParticleEffect"}]}]},
            {"name": "Kinds", "components": [
                {"type": "InfantryUnit"}, {"type": "TankerUnit"}, {"type": "ArcherUnit"},
                {"type": "SniperUnit"}]}
        ]
    })");
    const auto children = root.Children();
    const auto* axe = children[0]->GetComponent<Varnel::AxeUnit>();
    ASSERT_NE(axe, nullptr);
    // These pointers belong to the original tree. They serve as the expected links here and as the
    // contrast for the copy further down, whose links must not lead back to them.
    const auto bodies = children[0]->Children();
    EXPECT_EQ(axe->unitTeam, Varnel::UnitTeam::Enemy);
    EXPECT_FALSE(axe->isBuilding);
    EXPECT_EQ(axe->laneAttack, 2);
    EXPECT_EQ(axe->m_NavAgent, children[0]->GetComponent<Engine::NavAgent>());
    // Order matters in this list as well as content, because a body is picked by its index when a
    // soldier's level changes.
    EXPECT_EQ(axe->m_BodyStageObjs, (std::vector<Engine::GameObject*>{bodies[0], bodies[1]}));
    EXPECT_EQ(
        axe->m_ListMeshMainUnit,
        (std::vector<Engine::MeshRenderer*>{bodies[0]->GetComponent<Engine::MeshRenderer>()}));
    EXPECT_EQ(axe->m_AttackEffect, bodies[2]->GetComponent<Engine::ParticleEffect>());
    const auto* cannon = children[1]->GetComponent<Varnel::CannonUnit>();
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->unitTeam, Varnel::UnitTeam::Ally);
    EXPECT_EQ(cannon->m_SubPlayerAnim,
              children[1]->Children()[0]->GetComponent<Engine::Animator>());
    EXPECT_EQ(cannon->m_FireEffect,
              children[1]->Children()[1]->GetComponent<Engine::ParticleEffect>());
    EXPECT_NE(children[2]->GetComponent<Varnel::InfantryUnit>(), nullptr);
    EXPECT_NE(children[2]->GetComponent<Varnel::TankerUnit>(), nullptr);
    EXPECT_NE(children[2]->GetComponent<Varnel::ArcherUnit>(), nullptr);
    EXPECT_NE(children[2]->GetComponent<Varnel::SniperUnit>(), nullptr);

    // A copy points at its own bodies, and its relays listen to nobody until its set-up.
    bodies[0]->GetComponent<Varnel::AnimationEvent>()->onAnimationEvent = [](int) {};
    // The original is prepared as a template before it is cloned. Its relay has just been given a
    // handler, so an empty handler on the copy proves that it was not carried over; otherwise an
    // animation event on the copy would call the listener of the original.
    Varnel::TemplateHelper::SetUpTemplate(children[0]);
    Engine::GameObject& copy = *Varnel::TemplateHelper::Clone(children[0]);
    const auto* copied = copy.GetComponent<Varnel::AxeUnit>();
    ASSERT_NE(copied, nullptr);
    // The links were paths under "Axe" in the original, and the copy has to lead to its own
    // children at the same places. Links kept unchanged would make one soldier switch the bodies
    // of another.
    EXPECT_EQ(copied->m_BodyStageObjs,
              (std::vector<Engine::GameObject*>{copy.Children()[0], copy.Children()[1]}));
    // The agent sits on the soldier's own object, so this checks a link back to the copy's root as
    // well as those to its children.
    EXPECT_EQ(copied->m_NavAgent, copy.GetComponent<Engine::NavAgent>());
    EXPECT_FALSE(copy.Children()[0]->GetComponent<Varnel::AnimationEvent>()->onAnimationEvent);
}

// The numbers in the template all differ from one another, so a value that lands in the wrong
// field shows up. SpawnController is listed without fields, and finding it on the root is the
// whole check.
TEST_F(BattleComponentsTest, TheSpawnControllerAndTheHarnessLoadFromATemplate) {
    Engine::GameObject& root = LoadClean("controllers", R"({
        "components": [
            {"type": "SpawnController"},
            {"type": "TestController", "totalIterate": 1000, "allyHp": 120, "enemyDamage": 45,
             "minAttackPercent": 0.8, "maxAttackPercent": 1.3, "attackEase": "InOutSine",
             "m_HitDealToGate": 7}
        ]
    })");
    EXPECT_NE(root.GetComponent<Varnel::SpawnController>(), nullptr);
    const auto* harness = root.GetComponent<Varnel::TestController>();
    ASSERT_NE(harness, nullptr);
    EXPECT_EQ(harness->totalIterate, 1000);
    EXPECT_EQ(harness->allyHp, 120);
    EXPECT_EQ(harness->enemyDamage, 45);
    EXPECT_FLOAT_EQ(harness->minAttackPercent, 0.8f);
    EXPECT_FLOAT_EQ(harness->maxAttackPercent, 1.3f);
    EXPECT_EQ(harness->attackEase, Engine::Ease::InOutSine);
    EXPECT_EQ(harness->m_HitDealToGate, 7);
    // The template says nothing about wave data, so the list has to be empty after loading.
    EXPECT_TRUE(harness->m_WaveAttackData.empty());
}

}  // namespace
