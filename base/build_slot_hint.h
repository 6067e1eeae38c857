#pragma once
// A newcomer's pointer: until the player's first barrack stands, a marker bobs and pulses over
// the first empty build slot; once one is built, or while a popup is open, it is hidden.

#include "engine/component.h"

namespace Varnel {

class AllyBarrack;
class GamePlayGroup;

class BuildSlotHint : public Engine::Behaviour {
public:
    Engine::GameObject* marker = nullptr;  // the pointer; this object places and shows it
    float height = 7.0f;                   // world units above the slot
    float bob = 0.8f;                      // world units up and down
    float pulseSeconds = 1.0f;             // one bob and pulse, game seconds

    void Update() override;

    // The slot to point at: the first empty one while no barrack of the list is built, else
    // null.
    static AllyBarrack* SlotToMark(const GamePlayGroup& gamePlay);
};

}  // namespace Varnel
