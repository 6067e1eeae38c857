#pragma once
// A base with barrack slots: the event controller with the battlefield group (and its touch
// controller), the interface group, and a recruiter that answers "GamePlay.SPAWN_UNIT" as the
// spawn controller does, with pooled soldier doubles. Two barrack tables (Infantry, Archer) with
// three levels each; the save record has a slot entry per barrack made.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ally_barrack.h"
#include "base/game_touch.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "tests/support/scene_fixture.h"
#include "ui/ui_group.h"

namespace Testing {

// A trained soldier that only records being sent off; it starts walking to its rally point.
class Recruit : public Varnel::BaseUnit {
public:
    Varnel::UnitType kind = Varnel::UnitType::None;
    int marches = 0;
    Varnel::UnitType unitType() const override { return kind; }
    void StartMarching() override {
        ++marches;
        UnitState = Varnel::UnitState::March;
    }
};

struct RaisedEvent {
    std::string name;
    Varnel::EventParam param;
};

class Recruiter : public Varnel::GameBehaviour,
                  public Varnel::IController,
                  public Varnel::IEventListener {
public:
    Engine::GameObject* soldierTemplate = nullptr;
    std::vector<RaisedEvent> raised;  // every event, in order
    std::vector<Recruit*> recruits;   // every soldier made, in order
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) override;
    int Count(std::string_view name) const;
};

class BarrackTest : public SceneTest {
protected:
    // addControllers puts further controllers under the event controller before it starts.
    explicit BarrackTest(
        const std::function<void(Engine::GameObject& events)>& addControllers = {});

    // A barrack slot on the stage, set up as a level start does: index, rally position,
    // OnInit, then the saved level and kind.
    Varnel::AllyBarrack& MakeBarrack(int lane = 1, int level = 0,
                                     Varnel::UnitType kind = Varnel::UnitType::Infantry,
                                     float yaw = 0.0f);
    void Run(Varnel::AllyBarrack& barrack, float seconds, float step = 0.25f);
    // Trained and standing at their rally points.
    void FillSquad(Varnel::AllyBarrack& barrack);
    static bool Shown(const Engine::GameObject* object) { return object && object->ActiveSelf(); }
    // The soldiers of the barrack's waiting squad that are still there.
    static std::vector<Varnel::BaseUnit*> Squad(const Varnel::AllyBarrack& barrack);

    Varnel::Game& game;
    Varnel::PlayerSecret& player;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::GameTouch* touch = nullptr;
    Varnel::UIGroup* ui = nullptr;
    Recruiter* recruiter = nullptr;
};

}  // namespace Testing
