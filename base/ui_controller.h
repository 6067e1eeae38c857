#pragma once
// Stand-in for the interface's event listener, until the interface code replaces it: it keeps
// the barrack the player tapped as the selected one, and frees the purchase lock whenever the
// gold changes.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class UIController : public GameBehaviour, public IController, public IEventListener {
public:
    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // "GamePlay.BUILD_SLOT_SELECTED" and "GamePlay.BARRACK_SELECTED": the sender, an
    // AllyBarrack, becomes allyBarrackSelected. "GamePlay.UPDATE_GOLD": isUpgrading is cleared.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
};

}  // namespace Varnel
