#pragma once
// The interface's event listener: it shows the screen each level needs, refreshes the labels
// when gold or the idle rate change, recounts the open popups, and keeps the barrack the player
// tapped as the selected one.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class UIController : public GameBehaviour,
                     public IController,
                     public IEventListener,
                     public IEventAwake {
public:
    bool IsActive() override;          // its own object's flag
    void LocateController() override;  // into Controllers
    void BehaviourAwake() override;    // OnInit, once, when the bus wakes its behaviours
    // "GamePlay.NEW_GAME" and "GamePlay.LEVEL_WIN_UI": ShowScreen. "GamePlay.UI_HIDE_POPUP":
    // the recount. "GamePlay.UI_UPDATE_INFO", "GamePlay.UPDATE_GOLD" (then isUpgrading is
    // cleared), "GamePlay.UPDATE_GOLD_ONLINE_IDLE": the refreshes. "GamePlay.BUILD_SLOT_SELECTED"
    // and "GamePlay.BARRACK_SELECTED": the sender, an AllyBarrack, becomes allyBarrackSelected.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    void OnInit();  // every screen and popup initialised and hidden

private:
    bool isInit_ = false;
};

}  // namespace Varnel
