#pragma once
// Answers the booster events: the HUD's booster buttons open their popups, and a watched ad
// starts its booster (reported to analytics first).

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class BoosterController : public GameBehaviour, public IController, public IEventListener {
public:
    void LocateController() override;  // registers it in Controllers
    bool IsActive() override;          // its own object is switched on
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

private:
    void ShowBoosterUnitLevel() const;  // the remaining time while it runs, else the offer
};

}  // namespace Varnel
