#pragma once
// Weak references to things kept in slots that can be freed: an index and the generation of
// the slot when the handle was made. Resolve a handle at each use; once its thing is gone the
// slot's generation has moved on and the handle resolves to null.

#include <cstdint>

namespace Engine {

template <class Tag>
struct SlotHandle {      // zero = null
    uint32_t index = 0;  // 1-based slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(SlotHandle, SlotHandle) = default;
};

using ObjectHandle = SlotHandle<struct ObjectTag>;    // a scene object
using RoutineHandle = SlotHandle<struct RoutineTag>;  // a running routine

}  // namespace Engine
