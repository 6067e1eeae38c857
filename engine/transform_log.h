#pragma once
// The record of a scene's transform changes that can move a world position, so that a cache of
// positions can catch up on just those instead of reading every position again. A change of an
// object's position or parent moves it and its descendants; a change of its rotation or scale
// moves its descendants only, and is recorded only while it has any.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Transform;

class TransformLog {
public:
    static constexpr size_t MAX_MOVES = 4096;  // then the record starts over

    struct Move {
        const Transform* transform;
        bool itself;  // its own world position may have moved, not only its descendants'
    };

    uint64_t Changes() const { return changes_; }  // every change, recorded or not
    // Grows whenever the record starts over (when full, or when objects were freed): a reader
    // that last read in an older epoch has missed moves and must read every position again.
    uint64_t Epoch() const { return epoch_; }
    // The moves of this epoch, oldest first; their transforms are alive.
    std::span<const Move> Moves() const { return moves_; }

private:
    friend class Transform;
    friend class GameObject;
    friend class Scene;

    void Count() { ++changes_; }
    void Record(const Transform& transform, bool itself) {
        ++changes_;
        if (moves_.size() >= MAX_MOVES) StartOver();
        moves_.push_back({&transform, itself});
    }
    void StartOver() {
        ++epoch_;
        moves_.clear();
    }

    uint64_t changes_ = 0;
    uint64_t epoch_ = 1;
    std::vector<Move> moves_;  // keeps its capacity
};

}  // namespace Engine
