#pragma once
// Confetti bursts: each child with a particle effect is one, placed at random inside an area
// and kept apart from the others, one every half second. In Pool.

#include <glm/vec2.hpp>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "engine/routine.h"

namespace Varnel {

class ConfettiGroup : public GameBehaviour, public IGroup {
public:
    static constexpr int MAX_CANDIDATES = 10;  // then the last one drawn is used
    static constexpr float BURST_Z = 5.0f;
    static constexpr float BURST_INTERVAL = 0.5f;  // seconds

    glm::vec2 areaX{-3.0f, 3.0f};  // min and max local x of a burst
    glm::vec2 areaY{-3.0f, 3.0f};
    float radiusNoOverlap = 1.5f;  // least distance between two bursts

    void LocateGroup() override;  // into Pool
    void ShowConfetti();          // starts the bursts (again from the first)
    void StopConfetti();          // no further bursts; every effect stopped

private:
    Engine::Routine IEShowConfetti();
    Engine::RoutineHandle routine_;
};

}  // namespace Varnel
