#pragma once
// Stand-in for the interface's holder of screens and popups, until the interface code replaces
// it: only the flag the battle reads, registered in Pool like the real group.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class UIGroup : public GameBehaviour, public IGroup {
public:
    bool isShowPopup = false;  // a popup is open: battlefield taps are ignored

    void LocateGroup() override;
};

}  // namespace Varnel
