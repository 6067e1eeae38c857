/*
 * Enters the battle's component classes in the engine's ComponentRegistry, pairing a string name
 * with a class and further strings with pointers to its members. RegisterBattleComponents is the
 * entry point and calls the helpers above it. Soldiers, projectiles and structures each have a
 * template that binds the fields their family inherits; where a kind has more, the template hands
 * back its binder so that the caller can go on with it. Copy hooks clear state that belongs to one
 * instance, so that an object made from another does not start with its pointers or callbacks.
 */
#include "battle/battle_components.h"

#include <vector>

#include "base/ally_barrack.h"
#include "base/game_touch.h"
#include "battle/animation_event.h"
#include "battle/coin_drop.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_buiding_hitpoint.h"
#include "battle/enemy_castle.h"
#include "battle/enemy_tower.h"
#include "battle/fire_effect.h"
#include "battle/game_controller.h"
#include "battle/game_play_group.h"
#include "battle/group_effect_sprite.h"
#include "battle/impact_effect.h"
#include "battle/level_controller.h"
#include "battle/melee_units.h"
#include "battle/projectile_arrow.h"
#include "battle/projectile_bullet.h"
#include "battle/projectile_cannon_ball.h"
#include "battle/projectile_controller.h"
#include "battle/ranger_units.h"
#include "battle/skirmish_building.h"
#include "battle/skirmish_controller.h"
#include "battle/skirmish_squad.h"
#include "battle/spawn_controller.h"
#include "battle/stage_component.h"
#include "battle/test_controller.h"
#include "core/game_types.h"
#include "core/register_game_enum.h"
#include "engine/animation/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/particle_effect.h"
#include "engine/display/trail_renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/template/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Varnel {

namespace {

// The strings are the keys a template uses, while the member pointers are checked by the compiler.
// A member can therefore be renamed here without harm, but a changed string would no longer match
// the templates that use it.
void RegisterSkirmish(Engine::ComponentRegistry& registry) {
    registry.Register<SkirmishSquad>("SkirmishSquad")
        .Field("unitTeam", &SkirmishSquad::unitTeam)
        .Field("unitType", &SkirmishSquad::unitType)
        .Field("count", &SkirmishSquad::count)
        .Field("level", &SkirmishSquad::level)
        .Field("lane", &SkirmishSquad::lane)
        .Field("rallyPoint", &SkirmishSquad::rallyPoint)
        .Field("spacing", &SkirmishSquad::spacing)
        .Field("columns", &SkirmishSquad::columns);
    registry.Register<SkirmishBuilding>("SkirmishBuilding")
        .Field("squads", &SkirmishBuilding::squads)
        .Field("refillSeconds", &SkirmishBuilding::refillSeconds)
        .Field("refillRounds", &SkirmishBuilding::refillRounds);
    // Nameable in a template, but with no field bound to set there.
    registry.Register<SkirmishController>("SkirmishController");
}

// Both members belong to BaseProjectile, so T has to derive from it. The binder is dropped here; a
// field for one projectile kind alone would need it returned, as RegisterUnit does.
template <class T>
void RegisterProjectile(Engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("m_Trail", &BaseProjectile::m_Trail)
        .Field("m_Mesh", &BaseProjectile::m_Mesh);
}

// The soldier kinds with their template fields. A copy collects its own body models' animators
// and relays at its first set-up, never the original's.
template <class T>
Engine::ComponentBinder<T> RegisterUnit(Engine::ComponentRegistry& registry, const char* name) {
    // Named so that it can be returned after the shared chain: RegisterMeleeUnit adds one field to
    // the same registration and CannonUnit two.
    auto binder = registry.Register<T>(name);
    binder.Field("unitTeam", &BaseDamageable::unitTeam)
        .Field("isBuilding", &BaseDamageable::isBuilding)
        .Field("laneAttack", &BaseDamageable::laneAttack)
        .Field("isImmortal", &BaseDamageable::isImmortal)
        .Field("m_NavAgent", &BaseUnit::m_NavAgent)
        .Field("m_BodyStageObjs", &BaseUnit::m_BodyStageObjs)
        .Field("m_ListMeshMainUnit", &BaseUnit::m_ListMeshMainUnit)
        .AfterCopy([](T& copy) {
            // BaseUnit's copy constructor is defaulted, so both lists would arrive with pointers
            // to the source's body models, and the copy would drive another soldier's animations.
            copy.m_ListMyAnim.clear();
            copy.m_ListAnimationEvent.clear();
            // Belongs with the two clears: left true, it would mark the emptied lists as
            // collected, and the copy would have no animators or event relays.
            copy.m_IsInit = false;
        });
    return binder;
}

// T has to derive from BaseMeleeUnit, which holds the extra field, besides meeting what
// RegisterUnit binds.
template <class T>
void RegisterMeleeUnit(Engine::ComponentRegistry& registry, const char* name) {
    RegisterUnit<T>(registry, name).Field("m_AttackEffect", &BaseMeleeUnit::m_AttackEffect);
}

// The enemy structures with their editor-set fields.
template <class T>
Engine::ComponentBinder<T> RegisterStructure(Engine::ComponentRegistry& registry,
                                             const char* name) {
    // The shared members come from two classes, BaseDamageable and BaseEnemyBuildding, so T must
    // inherit both sets. The gate, castle and barrack continue on the returned binder.
    auto binder = registry.Register<T>(name);
    binder.Field("unitTeam", &BaseDamageable::unitTeam)
        .Field("isBuilding", &BaseDamageable::isBuilding)
        .Field("laneAttack", &BaseDamageable::laneAttack)
        .Field("gateIndex", &BaseEnemyBuildding::gateIndex)
        .Field("m_DestructionState", &BaseEnemyBuildding::m_DestructionState)
        .Field("m_RallyPoints", &BaseEnemyBuildding::m_RallyPoints)
        .Field("m_TransCheckPoint", &BaseEnemyBuildding::m_TransCheckPoint)
        .Field("m_AttackCollider", &BaseEnemyBuildding::m_AttackCollider)
        .Field("m_ClickCollider", &BaseEnemyBuildding::m_ClickCollider)
        .Field("lastHitPrompt", &BaseEnemyBuildding::lastHitPrompt)
        .Field("m_PsDestroy", &BaseEnemyBuildding::m_PsDestroy)
        .Field("m_SpawnType", &BaseEnemyBuildding::m_SpawnType)
        .Field("structureType", &BaseEnemyBuildding::structureType)
        .Field("unitSpawnType", &BaseEnemyBuildding::unitSpawnType)
        .Field("m_IsHaveLastHit", &BaseEnemyBuildding::m_IsHaveLastHit)
        .Field("m_IsDecorate", &BaseEnemyBuildding::m_IsDecorate)
        .Field("m_HitPoitUI", &BaseEnemyBuildding::m_HitPoitUI)
        .AfterCopy([](T& copy) {
            // A copy begins with both lists empty, whatever the source held when it was copied.
            // The bound fields above, m_RallyPoints among them, are not touched by this hook.
            copy.listUnit.clear();
            copy.listSlot.clear();
        });
    return binder;
}

// The stage with its editor-set lists; a milestone is written as the list of its structures.
void RegisterStage(Engine::ComponentRegistry& registry) {
    using Structures = std::vector<BaseEnemyBuildding*>;
    // listMilestone goes through a setter and a getter instead of a member pointer because its
    // elements are Milestone objects, while the template holds plain lists of structures.
    registry.Register<StageComponent>("StageComponent")
        .Field("listAllyBarrack", &StageComponent::listAllyBarrack)
        .Property(
            "listMilestone",
            [](StageComponent& stage, std::vector<Structures> milestones) {
                // Replaces rather than appends, so setting the property twice does not double the
                // milestones. Order is kept: lists of 2, 0 and 3 structures become milestones 0, 1
                // and 2, the empty one included. An empty value leaves the stage with no
                // milestones.
                stage.listMilestone.clear();
                for (Structures& structures : milestones) {
                    // The parameter was taken by value, so its inner lists can be moved out. Only
                    // pointers change hands, not the structures themselves.
                    stage.listMilestone.push_back(Milestone{std::move(structures)});
                }
            },
            [](const StageComponent& stage) {
                std::vector<Structures> milestones;
                for (const Milestone& milestone : stage.listMilestone) {
                    // Copies the pointers and nothing else of the milestone. A caller can change
                    // the result without altering the stage's lists, though both still point at
                    // the same structures.
                    milestones.push_back(milestone.listStructure);
                }
                return milestones;
            })
        .Field("m_BaseControl", &StageComponent::m_BaseControl)
        .Field("m_ListBaseComp", &StageComponent::m_ListBaseComp)
        .Field("m_ListFireEffect", &StageComponent::m_ListFireEffect)
        .Field("transDecorate", &StageComponent::transDecorate)
        .Field("m_ListRallyPosX", &StageComponent::m_ListRallyPosX)
        .Field("m_GoldMineObj", &StageComponent::m_GoldMineObj);
    registry.Register<FireEffect>("FireEffect")
        .Field("m_ListPs", &FireEffect::m_ListPs)
        .Field("m_LightObj", &FireEffect::m_LightObj);
}

void RegisterStructures(Engine::ComponentRegistry& registry) {
    RegisterGameEnum<EnemyBuildingType>(registry);
    RegisterGameEnum<EnemySpawnType>(registry);
    RegisterStructure<EnemyGate>(registry, "EnemyGate")
        .Field("m_ZoomPoint", &EnemyGate::m_ZoomPoint);
    // m_ZoomPoint is declared in EnemyGate and inherited by the castle, hence the gate's member
    // pointer in this registration.
    RegisterStructure<EnemyCastle>(registry, "EnemyCastle")
        .Field("m_ZoomPoint", &EnemyGate::m_ZoomPoint);
    RegisterStructure<EnemyTower>(registry, "EnemyTower");
    RegisterStructure<EnemyBarrack>(registry, "EnemyBarrack")
        .Field("m_TransDirect", &EnemyBarrack::m_TransDirect)
        .Field("m_SpawnNumber", &EnemyBarrack::m_SpawnNumber)
        .Field("m_SquadSize", &EnemyBarrack::m_SquadSize);
    // Does not go through RegisterStructure, so it gets neither the shared structure fields nor
    // their copy hook.
    registry.Register<EnemyBuidingHitpoint>("EnemyBuidingHitpoint")
        .Field("m_TxtHP", &EnemyBuidingHitpoint::m_TxtHP)
        .Field("m_TxtEffect", &EnemyBuidingHitpoint::m_TxtEffect)
        .Field("m_ImgFillHp", &EnemyBuidingHitpoint::m_ImgFillHp)
        .Field("ease", &EnemyBuidingHitpoint::ease)
        .Field("TIME", &EnemyBuidingHitpoint::TIME);
}

}  // namespace

// Has to run before a template that uses one of these names is loaded. It keeps no flag of its
// own, so a second call would go through all the registrations again.
void RegisterBattleComponents() {
    // The reference matters: registrations made on a copy would not reach the shared instance.
    auto& registry = Engine::ComponentRegistry::Instance();
    // Registered here rather than in RegisterStructures because soldiers carry a team as well as
    // structures.
    RegisterGameEnum<UnitTeam>(registry);
    registry.Register<GamePlayGroup>("GamePlayGroup")
        .Field("mainCamera", &GamePlayGroup::mainCamera)
        .Field("TranMainCam", &GamePlayGroup::TranMainCam)
        .Field("transStage", &GamePlayGroup::transStage)
        .Field("groupAllyUnit", &GamePlayGroup::groupAllyUnit)
        .Field("groupEnemyUnit", &GamePlayGroup::groupEnemyUnit)
        .Field("groupProjectile", &GamePlayGroup::groupProjectile)
        .Field("groupEffect", &GamePlayGroup::groupEffect)
        .Field("gameTouch", &GamePlayGroup::gameTouch)
        .Field("psIntro", &GamePlayGroup::psIntro);
    RegisterProjectile<ProjectileArrow>(registry, "ProjectileArrow");
    RegisterProjectile<ProjectileBullet>(registry, "ProjectileBullet");
    RegisterProjectile<ProjectileCannonBall>(registry, "ProjectileCannonBall");
    registry.Register<ProjectileController>("ProjectileController")
        .Field("cannonBallEase", &ProjectileController::cannonBallEase);
    registry.Register<ImpactEffect>("ImpactEffect").Field("m_PsEffect", &ImpactEffect::m_PsEffect);
    registry.Register<CoinDrop>("CoinDrop");
    registry.Register<GroupEffectSprite>("GroupEffectSprite");
    registry.Register<AnimationEvent>("AnimationEvent").AfterCopy([](AnimationEvent& copy) {
        // A copied callback would still lead to whoever listens to the source, so one soldier's
        // clip event could trigger another's hit. The copy stays silent until a callback is set on
        // it, which fits the relay list that RegisterUnit empties.
        copy.onAnimationEvent = nullptr;
    });
    // These three bind the attack effect on top of the common soldier fields; the archer, sniper
    // and cannon below use RegisterUnit directly.
    RegisterMeleeUnit<InfantryUnit>(registry, "InfantryUnit");
    RegisterMeleeUnit<TankerUnit>(registry, "TankerUnit");
    RegisterMeleeUnit<AxeUnit>(registry, "AxeUnit");
    RegisterUnit<ArcherUnit>(registry, "ArcherUnit");
    RegisterUnit<SniperUnit>(registry, "SniperUnit");
    RegisterUnit<CannonUnit>(registry, "CannonUnit")
        .Field("m_SubPlayerAnim", &CannonUnit::m_SubPlayerAnim)
        .Field("m_FireEffect", &CannonUnit::m_FireEffect);
    RegisterStructures(registry);
    RegisterStage(registry);
    registry.Register<SpawnController>("SpawnController");
    registry.Register<TestController>("TestController")
        .Field("totalIterate", &TestController::totalIterate)
        .Field("allyHp", &TestController::allyHp)
        .Field("enemyDamage", &TestController::enemyDamage)
        .Field("minAttackPercent", &TestController::minAttackPercent)
        .Field("maxAttackPercent", &TestController::maxAttackPercent)
        .Field("attackEase", &TestController::attackEase)
        .Field("m_HitDealToGate", &TestController::m_HitDealToGate);
    RegisterSkirmish(registry);
    registry.Register<GameController>("GameController")
        .Field("UnlockUnits", &GameController::UnlockUnits);
    registry.Register<LevelController>("LevelController");
}

}  // namespace Varnel
