#pragma once
// The pattern of a controller: it registers itself, is active while its own object is on, and
// answers only "NONE".

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class EmptyController : public GameBehaviour,
                        public IController,
                        public IEventListener,
                        public IEventAwake,
                        public IEventStart {
public:
    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

}  // namespace Varnel
