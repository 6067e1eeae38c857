#pragma once
// Two display behaviours that turn their object. The one outside the namespace turns in steps
// of real time from a routine; Varnel::AutoRotate turns every frame by game time.

#include <glm/vec3.hpp>

#include "core/game_behaviour.h"
#include "engine/component.h"
#include "engine/routine.h"

// Turns about Direction (in the object's own frame) by Speed degrees per second in 0.02 s
// steps of real time, while its object is enabled.
class AutoRotate : public Engine::Behaviour {
public:
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    float Speed = 100.0f;  // degrees per second

    AutoRotate() = default;
    // A copy starts without a routine: the handle it would copy is the original's.
    AutoRotate(const AutoRotate& other)
        : Engine::Behaviour(other), Direction(other.Direction), Speed(other.Speed) {}

    void OnEnable() override;   // (re)starts the rotation routine
    void OnDisable() override;  // stops it

private:
    Engine::Routine Rotate();
    Engine::RoutineHandle m_RotateCorou;
};

namespace Varnel {

// Turns by rotateVector degrees per second of game time about each axis.
class AutoRotate : public GameBehaviour {
public:
    enum class spaceEnum { Local = 0, World = 1 };

    glm::vec3 rotateVector{0.0f};  // degrees per second
    spaceEnum rotateSpace = spaceEnum::Local;

    void Update() override;
};

}  // namespace Varnel
