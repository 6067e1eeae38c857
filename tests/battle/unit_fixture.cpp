/*
 * Builds the scene for unit tests and the helpers that drive it. The constructor registers the
 * component types, reads the body controller, lays the ground and makes one template per soldier
 * kind, stored by C++ type. Spawn, in the header, looks a template up by that type, clones it,
 * configures the unit and enters it in the group. Step then updates the group's components before
 * the scene's own frame, and the remaining helpers read back events, list entries and the visible
 * body.
 */
#include "tests/battle/unit_fixture.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "battle/animation_event.h"
#include "battle/battle_components.h"
#include "battle/melee_units.h"
#include "battle/ranger_units.h"
#include "core/core_components.h"
#include "core/template_helper.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_reader.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/particle_effect.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/template/engine_components.h"

namespace Testing {

namespace {

// Idle and walk loop; "Attack" plays a one-second clip that hits at 0.4 s (scaled by
// "AttackSpeed"), then idles again; "Dead" lies down for good.
constexpr const char* kBodyController = R"({
  "parameters": [
    { "name": "AttackSpeed", "type": "float", "default": 1 },
    { "name": "Moving", "type": "bool" },
    { "name": "Attack", "type": "trigger" },
    { "name": "Dead", "type": "trigger" },
    { "name": "Random", "type": "int" },
    { "name": "IdleType", "type": "float" }
  ],
  "clips": [
    { "name": "idle", "length": 2, "loop": true },
    { "name": "walk", "length": 0.5, "loop": true },
    { "name": "attack", "length": 1, "events": [ { "time": 0.4, "value": 1 } ] },
    { "name": "dead", "length": 1 }
  ],
  "states": [
    { "name": "Idle", "clip": "idle",
      "transitions": [ { "to": "Walk", "conditions": [ { "parameter": "Moving", "mode": "If" } ] } ] },
    { "name": "Walk", "clip": "walk",
      "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Moving", "mode": "IfNot" } ] } ] },
    { "name": "Attack", "clip": "attack", "speedParameter": "AttackSpeed",
      "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
    { "name": "Dead", "clip": "dead" }
  ],
  "anyStateTransitions": [
    { "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" } ], "canTransitionToSelf": false },
    { "to": "Dead", "conditions": [ { "parameter": "Dead", "mode": "If" } ], "canTransitionToSelf": false }
  ]
})";

// More than one, so that the body on show is a real choice for ShownAnimator to detect.
constexpr int kBodyModels = 2;

}  // namespace

Engine::AnimatorController SoldierBodyController() {
    std::vector<std::string> errors;
    Engine::AnimatorController controller =
        Engine::ReadAnimatorController("body", kBodyController, "body.json", errors)
            .value_or(Engine::AnimatorController{});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list. After a failed read the caller still gets a controller, an empty one.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return controller;
}

// Speed and ranges are given in hundredths: a moveSpeed of 300 is 3 m/s and an agroRange of 600 is
// 6 m.
Varnel::UnitConfig SoldierRow(Varnel::UnitType type, float aoe) {
    Varnel::UnitConfig config;
    config.unitType = type;
    config.attack = 10;
    config.atkOffset = 2;
    config.hitPoint = 100;
    config.hpOffset = 10;
    config.attackSpeed = 100.0f;
    config.cooldownAttack = 1.0f;
    config.moveSpeed = 300.0f;
    config.agroRange = 600.0f;
    config.attackRange = 200.0f;
    config.aoe = aoe;
    return config;
}

UnitTest::UnitTest() {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBattleComponents();
    // Filled before the templates are made, because every animator below is given the address of
    // this one member.
    controller = SoldierBodyController();

    // Kept inactive until its box is set, so the ground is activated with its final shape.
    Engine::GameObject& ground = MakeInactive("Ground");
    ground.AddComponent<Engine::WalkableGround>().shape.boxes = {{0, 0, 40, 40}};
    ground.SetActive(true);

    MakeTemplate<Varnel::InfantryUnit>("Infantry");
    MakeTemplate<Varnel::TankerUnit>("Tanker");
    MakeTemplate<Varnel::AxeUnit>("Axe");
    MakeTemplate<Varnel::ArcherUnit>("Archer");
    MakeTemplate<Varnel::SniperUnit>("Sniper");
    MakeTemplate<Varnel::CannonUnit>("Cannon");
}

template <class T>
void UnitTest::MakeTemplate(std::string_view name) {
    Engine::GameObject& object = MakeInactive(name);
    T& unit = object.AddComponent<T>();
    unit.m_NavAgent = &object.AddComponent<Engine::NavAgent>();
    unit.m_ListMeshMainUnit = {&object.AddComponent<Engine::MeshRenderer>()};
    for (int i = 0; i < kBodyModels; ++i) {
        Engine::GameObject& body = Make("Body" + std::to_string(i), &object);
        body.AddComponent<Engine::Animator>().SetController(&controller);
        body.AddComponent<Varnel::AnimationEvent>();
        unit.m_BodyStageObjs.push_back(&body);
    }
    // A compile-time branch: the body is not instantiated for other kinds, so they need not have
    // the member.
    if constexpr (std::is_base_of_v<Varnel::BaseMeleeUnit, T>) {
        unit.m_AttackEffect = &Make("Swing", &object).AddComponent<Engine::ParticleEffect>();
    }
    if constexpr (std::is_same_v<T, Varnel::CannonUnit>) {
        unit.m_SubPlayerAnim = &Make("Crew", &object).AddComponent<Engine::Animator>();
        unit.m_SubPlayerAnim->SetController(&controller);
        unit.m_FireEffect = &Make("Fire", &object).AddComponent<Engine::ParticleEffect>();
    }
    // Comes after the children and fields are in place, so the template is set up with all its
    // parts.
    Varnel::TemplateHelper::SetUpTemplate(&object);
    // The key has to be the exact type that Spawn is called with; at() throws for a type that has
    // no template here.
    templates_[typeid(T)] = &object;
}

int Listed(const std::vector<Varnel::BaseComponent*>& list, const Varnel::BaseComponent& item) {
    // Compares addresses, not contents: 0 means absent, and 2 would reveal a double entry.
    return static_cast<int>(std::ranges::count(list, &item));
}

Varnel::UnitConfig UnitTest::Row(Varnel::UnitType type, float aoe) {
    return SoldierRow(type, aoe);
}

// Unlike Spawn, this uses no template and no balance row; the double is placed directly and then
// joins the fight.
Soldier& UnitTest::Trooper(Varnel::UnitTeam team, glm::vec3 pos, int hitPoint) {
    Soldier& soldier = Place<Soldier>({.team = team, .hitPoint = hitPoint, .pos = pos});
    group->JoinFight(&soldier);
    return soldier;
}

void UnitTest::Step(float deltaTime) {
    // A copy, because an update may add or remove entries and so invalidate iterators of the live
    // list. A component added during the loop waits for the next step, and one removed is still
    // updated in this one.
    const std::vector<Varnel::BaseComponent*> snapshot = group->listBaseControl;
    for (Varnel::BaseComponent* component : snapshot) component->OnUpdate(deltaTime);
    RunFrames(1, deltaTime);
}

std::vector<Varnel::EventParam> UnitTest::Raised(std::string_view name) const {
    std::vector<Varnel::EventParam> found;
    for (const RaisedEvent& event : listener->raised) {
        // Collected in the order in which the events were raised, repeats included.
        if (event.name == name) found.push_back(event.param);
    }
    return found;
}

Engine::Animator* UnitTest::ShownAnimator(const Varnel::BaseUnit& unit) {
    // Looks at each body's own active flag and returns the first match, so it relies on at most
    // one body being switched on.
    for (Engine::Animator* animator : unit.m_ListMyAnim) {
        if (animator->GetGameObject().ActiveSelf()) return animator;
    }
    return nullptr;
}

Engine::GameObject& UnitTest::Take(Engine::GameObject& templateObject) {
    return *Varnel::TemplateHelper::Clone(&templateObject);
}

void UnitTest::Enter(Varnel::BaseUnit& unit) {
    // Spawn calls this after SetupConfig, so the unit joins with its team and configuration
    // already set.
    group->Join(&unit);
}

}  // namespace Testing
