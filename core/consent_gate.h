#pragma once
// The privacy-consent step that holds the game's start back. The consent controller derives
// from it; the event controller finds it in the scene and waits for its callback.

#include <functional>

#include "core/game_behaviour.h"

namespace Varnel {

class ConsentGate : public GameBehaviour {
public:
    // Asks for consent (or finds it settled) and then calls onComplete once, now or later.
    virtual void StartGetConsent(std::function<void()> onComplete) = 0;
};

}  // namespace Varnel
