#pragma once
// The interface's event listener: it shows the screen each level needs, refreshes the labels
// when gold or the idle rate change, recounts the open popups, and keeps the barrack the player
// tapped as the selected one.

#include <string_view>
#include <vector>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"

namespace Varnel {

class AllyBarrack;
class UnitUpgradeUI;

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
    // and "GamePlay.BARRACK_SELECTED": the sender, an AllyBarrack, becomes allyBarrackSelected
    // and its build popup (set up with its time, price and picture) or its upgrade popup (shown
    // twice) opens. "GamePlay.POPUP_CHOOSE_SPAWN_UNIT": the unit choice.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // The unit cards, once, one per kind in card order (a kind without a balance row has none;
    // the choice cards need the choice popup, the upgrade cards their holder), then every screen
    // and popup initialised and hidden.
    void OnInit();
    // The upgrade cards built by OnInit, in card order, for the headquarters popup.
    const std::vector<UnitUpgradeUI*>& UnitUpgradeCards() const { return unitUpgradeCards_; }

    // Infantry, Archer, Tanker, Sniper, Cannon, Hammer.
    static constexpr UnitType CARD_ORDER[] = {UnitType::Infantry, UnitType::Archer,
                                              UnitType::Tanker,   UnitType::Sniper,
                                              UnitType::Cannon,   UnitType::Hammer};

private:
    void BuildUnitCards(UIGroup& ui);
    AllyBarrack* SelectBarrack(const EventParam& param);  // the sender, now the selected one

    bool isInit_ = false;
    std::vector<UnitUpgradeUI*> unitUpgradeCards_;
};

}  // namespace Varnel
