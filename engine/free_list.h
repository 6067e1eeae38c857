#pragma once
// The index of a free slot of a slot vector: a freed one if any, else a new one at the end.

#include <cstdint>
#include <vector>

namespace Engine {

template <class Slot>
uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace Engine
