#pragma once
// A controller of the level's shape with no behaviour: it registers itself and ignores every
// event. Nothing calls it.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class LevelController : public GameBehaviour,
                        public IController,
                        public IEventAwake,
                        public IEventListener {
public:
    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    void BehaviourAwake() override {}
    void OnEventRaise(std::string_view, const EventParam&) override {}
};

}  // namespace Varnel
