#pragma once
// A battle scene: the event controller with the battlefield group (and its stage and touch
// controller), the interface and idle groups and the projectile controller below it, and a
// listener that keeps every event and each "GamePlay.UNIT_DEAD". Soldiers and structures are
// small recording doubles.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/base_damageable.h"
#include "battle/base_unit.h"
#include "battle/enemy_barrack.h"
#include "battle/game_play_group.h"
#include "battle/projectile_controller.h"
#include "battle/stage_component.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "tests/support/scene_fixture.h"
#include "ui/ui_group.h"

namespace Testing {

class Structure : public Varnel::BaseDamageable {
public:
    int saves = 0;
    int updates = 0;
    void SaveData() override { ++saves; }
    void UpdateStatus() override { ++updates; }
};

// A soldier of any kind without its set-up: it keeps the hit points it is placed with.
class Soldier : public Varnel::BaseUnit {
public:
    Varnel::UnitType kind = Varnel::UnitType::None;
    int downs = 0;
    int ups = 0;
    Varnel::UnitType unitType() const override { return kind; }
    void HandleMouseDown() override { ++downs; }
    void HandleMouseUp() override { ++ups; }
};

struct DeathEvent {
    Engine::Component* sender;
    bool isLoadData;
};

struct RaisedEvent {
    std::string name;
    Varnel::EventParam param;
};

class DeathListener : public Varnel::GameBehaviour,
                      public Varnel::IController,
                      public Varnel::IEventListener {
public:
    std::vector<DeathEvent> deaths;
    std::vector<RaisedEvent> raised;  // every event, in order
    // When set, each death is booked there as the game controller does.
    Varnel::GamePlayGroup* bookDeaths = nullptr;
    // When set, each "GamePlay.SPAWN_UNIT" is handed there as the bus would.
    Varnel::IEventListener* forwardSpawns = nullptr;
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) override;
};

struct Placement {
    Varnel::UnitTeam team = Varnel::UnitTeam::Enemy;
    int lane = 0;
    int milestone = 0;
    int hitPoint = 100;
    glm::vec3 pos{0.0f};
    bool isImmortal = false;
    bool isActive = true;
};

class BattleTest : public SceneTest {
protected:
    BattleTest();

    // A damageable of class T on its own object, not yet in any list of the group.
    template <class T>
    T& Place(const Placement& placement, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = Make("Damageable", parent);
        T& damageable = object.AddComponent<T>();
        damageable.unitTeam = placement.team;
        damageable.laneAttack = placement.lane;
        damageable.milestone = placement.milestone;
        damageable.hitPoint = placement.hitPoint;
        damageable.maxHitPoint = placement.hitPoint;
        damageable.isImmortal = placement.isImmortal;
        object.GetTransform().SetPosition(placement.pos);
        object.SetActive(placement.isActive);
        return damageable;
    }
    // Placed and entered in the group's target list of its team.
    Varnel::BaseDamageable& Enlist(const Placement& placement,
                                   Engine::GameObject* parent = nullptr);

    Varnel::GamePlayGroup* group = nullptr;
    Varnel::StageComponent* stage = nullptr;
    Varnel::GameTouch* touch = nullptr;
    Varnel::UIGroup* ui = nullptr;
    Varnel::IdleGroup* idle = nullptr;
    Varnel::ProjectileController* projectiles = nullptr;
    DeathListener* listener = nullptr;
};

}  // namespace Testing
