#pragma once
// Stand-in for the level-end advertising step, until the ads code replaces it: the win screen's
// "next" leads straight to the next level, with no interstitial.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class AdsController : public GameBehaviour, public IController, public IEventListener {
public:
    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // "GamePlay.END_LEVEL_ADS" raises "GamePlay.NEW_GAME".
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
};

}  // namespace Varnel
