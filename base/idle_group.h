#pragma once
// Stand-in for the idle-gold group, until the idle and booster code replaces it: only the
// booster flag the battle reads, registered in Pool like the real group.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class IdleGroup : public GameBehaviour, public IGroup {
public:
    bool isBoosterLevelUnit = false;  // the unit-level booster runs

    void LocateGroup() override;
};

}  // namespace Varnel
