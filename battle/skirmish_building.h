#pragma once
// The stand-in barrack of the skirmish arena: at start it asks the spawn controller for every
// soldier of its squads ("GamePlay.SPAWN_UNIT"), and it keeps the soldiers it is handed back,
// one slot each. With refillSeconds above 0 it fills the slots of fallen soldiers again at that
// pace, refillRounds times (0: for as long as it stands), so the other side meets waves.

#include <vector>

#include "battle/i_building.h"
#include "core/game_behaviour.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace Varnel {

class BaseUnit;
class SkirmishSquad;

class SkirmishBuilding : public GameBehaviour, public IBuilding {
public:
    std::vector<SkirmishSquad*> squads;  // in slot order
    float refillSeconds = 0.0f;          // game seconds between refills; 0: never
    int refillRounds = 0;                // refills after the first muster; 0: without end

    void Start() override;  // spawns every squad, then starts the refills if asked
    // Keeps the soldier in the slot of its rallyIndex; one outside the slots is ignored.
    void AddUnit(BaseUnit* unit) override;

    int SlotCount() const;               // soldiers of all squads together
    BaseUnit* SlotUnit(int slot) const;  // the living soldier of a slot, or null
    int AliveCount() const;              // slots with a living soldier
    void Refill();                       // asks again for the soldier of every empty slot

private:
    void SpawnSlot(const SkirmishSquad& squad, int slot, int indexInSquad);
    Engine::Routine RefillLoop();

    std::vector<Engine::ComponentRef<BaseUnit>> slots_;
};

}  // namespace Varnel
