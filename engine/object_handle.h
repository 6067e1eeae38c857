#pragma once

#include <cstdint>

namespace Engine {

// A weak reference to a scene object that can be destroyed: resolve it through its scene at
// each use; it resolves to null once the object is gone.
struct ObjectHandle {    // zero = null
    uint32_t index = 0;  // 1-based slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace Engine
