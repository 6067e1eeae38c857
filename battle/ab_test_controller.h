#pragma once
// Stand-in for the A/B-test controller, until the services code replaces it: it applies the
// game record's versions as they stand (no groups are assigned) by asking the game controller
// to choose the settings' variants. It sits after the save controller, which publishes the
// settings and loads the save record first.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class ABTestController : public GameBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake {
public:
    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    void BehaviourAwake() override;    // SetABConfig of the game controller, when there is one
    void OnEventRaise(std::string_view, const EventParam&) override {}
};

}  // namespace Varnel
