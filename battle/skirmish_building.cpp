/*
 * Keeps its squads up to strength: they are laid end to end over one row of numbered slots, and a
 * slot without a living soldier gets a spawn request. The request carries the slot number as rally
 * index, and the soldier that comes back through AddUnit is filed under that same number.
 */
#include "battle/skirmish_building.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/base_unit.h"
#include "battle/skirmish_squad.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/unit_spawn_data.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace Varnel {

namespace {

constexpr int kMilestone = 0;  // the arena has no stage: every soldier may fight at once
constexpr bool kIsImmortal = false;

}  // namespace

void SkirmishBuilding::Start() {
    // Sizing comes first, since AddUnit turns away an index outside the slots.
    slots_.assign(static_cast<size_t>(SlotCount()), {});
    Refill();
    if (refillSeconds > 0.0f) StartRoutine(RefillLoop());
}

void SkirmishBuilding::AddUnit(BaseUnit* unit) {
    if (!unit) return;
    const int slot = unit->rallyIndex;
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
        Engine::Debug::LogWarning(
            fmt::format("SkirmishBuilding {}: a soldier of slot {} is not one of its {} slots",
                        GetGameObject().Name(), slot, slots_.size()));
        return;
    }
    slots_[static_cast<size_t>(slot)] = unit;
}

int SkirmishBuilding::SlotCount() const {
    int total = 0;
    for (const SkirmishSquad* squad : squads) {
        // A negative count adds nothing, in step with Refill, whose inner loop does not run for
        // it.
        if (squad) total += std::max(squad->count, 0);
    }
    return total;
}

BaseUnit* SkirmishBuilding::SlotUnit(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    BaseUnit* unit = slots_[static_cast<size_t>(slot)].Get();
    // A fallen soldier whose object still exists counts as an empty slot.
    return unit && unit->IsALive() ? unit : nullptr;
}

int SkirmishBuilding::AliveCount() const {
    int alive = 0;
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
        if (SlotUnit(slot)) ++alive;
    }
    return alive;
}

void SkirmishBuilding::Refill() {
    int slot = 0;
    for (const SkirmishSquad* squad : squads) {
        if (!squad) continue;
        // The slot number runs on across squads and over filled slots: squads of 3 and 2 own slots
        // 0 to 2 and 3 to 4.
        for (int i = 0; i < squad->count; ++i, ++slot) {
            if (!SlotUnit(slot)) SpawnSlot(*squad, slot, i);
        }
    }
}

void SkirmishBuilding::SpawnSlot(const SkirmishSquad& squad, int slot, int indexInSquad) {
    const Engine::Transform& place = squad.GetTransform();
    // The same offset shifts both the start and the rally place, so the squad keeps its formation.
    const glm::vec3 offset = squad.SlotOffset(indexInSquad);
    const UnitSpawnData data(squad.unitTeam, squad.unitType, squad.level, kMilestone,
                             place.Position() + offset, squad.rallyPoint + offset, slot,
                             place.Rotation(), kIsImmortal, squad.lane);
    Raise(GameEvents::SpawnUnit{data}, this);
}

Engine::Routine SkirmishBuilding::RefillLoop() {
    // With refillSeconds 5 and refillRounds 2 it refills after 5 and 10 seconds, then ends.
    for (int round = 1; refillRounds <= 0 || round <= refillRounds; ++round) {
        co_await Engine::WaitForSeconds(refillSeconds);
        Refill();
    }
}

}  // namespace Varnel
