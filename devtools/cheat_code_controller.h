#pragma once
// Fills the developer panel with the game's test actions (levels, win and loss, gold, unit
// levels and unlocks, ads off, the day and night period, both records field by field, the
// resets), reports the panel's opening to analytics, and once the panel's code was accepted
// lets the arrow keys of a desktop build restart the level (right) or go a level back (left).

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "devtools/cheat_code.h"
#include "engine/signal.h"

namespace Varnel {

class CheatCodeController : public GameBehaviour,
                            public IController,
                            public IEventListener,
                            public IEventAwake,
                            public IEventStart,
                            public IEventUpdate {
public:
    static constexpr float MIN_THEME_TIME = 20.0f;   // seconds
    static constexpr float MAX_THEME_TIME = 600.0f;  // seconds

    CheatCodeController() = default;
    CheatCodeController(const CheatCodeController& other) : GameBehaviour(other) {}

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;  // "NONE"
    void BehaviourAwake() override {}
    // The entries and the panel's listeners, on the panel of the running scene (none: nothing).
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;  // the arrow keys

private:
    void AddEntries(VarnelModules::CheatCode& cheat);
    void AddAbTestEntry(VarnelModules::CheatCode& cheat);
    void AddNotificationEntry(VarnelModules::CheatCode& cheat);
    void AddUnitEntries(VarnelModules::CheatCode& cheat);
    void OnOpen(VarnelModules::CheatCode& cheat);
    void OnStateChange(VarnelModules::CheatCode::ShowCheatCodeState state);

    Engine::Subscription openSubscription_;
    Engine::Subscription stateSubscription_;
};

}  // namespace Varnel
