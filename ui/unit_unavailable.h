#pragma once
// A locked card of the unit choice popup: the kind's portrait under a lock. A card of kind None
// is a mystery card, a kind still to come: it keeps its own picture and shows the question mark.

#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

class PlayerSecret;

class UnitUnavailable : public GameBehaviour {
public:
    UnitType unitType = UnitType::None;  // None: a mystery card
    Engine::Image* m_ImageView = nullptr;
    Engine::GameObject* m_Who = nullptr;          // the mystery marker
    Engine::GameObject* m_HideLockObj = nullptr;  // cover while every locked card is hidden

    void OnEnable() override;  // m_Who shown exactly on a mystery card
    // The portrait (a mystery card keeps its own), the cover, then the card switched.
    void SetAtive(bool isActive);
    // Whether the card belongs in the locked section: a mystery card always does, and asks the
    // save record nothing (a look-up would add a None kind to it).
    bool IsLocked(PlayerSecret& player) const;
};

}  // namespace Varnel
