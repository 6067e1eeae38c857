#pragma once
// The pattern of a group: it registers itself in Pool and is driven by the controllers.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class EmptyGroup : public GameBehaviour, public IGroup {
public:
    void LocateGroup() override;
};

}  // namespace Varnel
