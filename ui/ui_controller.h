#pragma once
// The interface's event listener: it shows the screen each level needs, opens the popups the
// game's events ask for, refreshes the labels when gold or the idle rate change, recounts the
// open popups, and keeps the barrack the player tapped as the selected one. On a pause or a
// quit it lands the coins still flying, so their gold is paid and saved.

#include <string_view>
#include <vector>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"

namespace Varnel {

class AllyBarrack;
class UIGroup;
class UnitUpgradeUI;

class UIController : public GameBehaviour,
                     public IController,
                     public IEventListener,
                     public IEventAwake,
                     public IEventPauseApp,
                     public IEventQuitApp {
public:
    bool IsActive() override;          // its own object's flag
    void LocateController() override;  // into Controllers
    void BehaviourAwake() override;    // OnInit, once, when the bus wakes its behaviours
    // "GamePlay.NEW_GAME" and "GamePlay.LEVEL_WIN_UI": ShowScreen. "GamePlay.UI_HIDE_POPUP":
    // the recount. "GamePlay.UI_UPDATE_INFO", "GamePlay.UPDATE_GOLD",
    // "GamePlay.UPDATE_GOLD_ONLINE_IDLE": the refreshes. "GamePlay.BUILD_SLOT_SELECTED"
    // and "GamePlay.BARRACK_SELECTED": the sender, an AllyBarrack, becomes allyBarrackSelected
    // and its build popup (set up with its time, price and picture) or its upgrade popup (shown
    // twice) opens. "GamePlay.POPUP_CHOOSE_SPAWN_UNIT": the unit choice. The headquarters, gold
    // mine, free gold, progress reward, settings and the three information events: their popups.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourPauseApp(bool isPause) override;  // on pausing: the coins land, "SAVE_DATA"
    void BehaviourQuitApp() override;               // the coins land, "SAVE_DATA"

    // The unit cards, once, one per kind in unlock order (a kind without a balance row has none;
    // the choice cards need the choice popup, the upgrade cards their holder), then every screen
    // and popup initialised and hidden.
    void OnInit();
    // The upgrade cards built by OnInit, in unlock order, for the headquarters popup.
    const std::vector<UnitUpgradeUI*>& UnitUpgradeCards() const { return unitUpgradeCards_; }

private:
    void OpenPopup(std::string_view gameEvent);  // the popup of that event, if any
    int FreeGold() const;                        // the free-gold and progress-reward base
    void LandCoinEffects();
    void BuildUnitCards(UIGroup& ui);
    AllyBarrack* SelectBarrack(const EventParam& param);  // the sender, now the selected one

    bool isInit_ = false;
    std::vector<UnitUpgradeUI*> unitUpgradeCards_;
};

}  // namespace Varnel
