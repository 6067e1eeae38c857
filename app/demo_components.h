#pragma once
// Components of the demo scenes only: nothing of the game uses them.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animation_event_receiver.h"
#include "engine/component.h"
#include "engine/tween/tween.h"

namespace Engine {
class NavAgent;
}

// Walks its object's navigation agent through a list of way points, one after the other, and
// logs each arrival and, as the run ends, where the agent stands.
class WalkRoute : public Engine::Behaviour {
public:
    std::vector<glm::vec3> waypoints;  // world
    bool loop = false;                 // back to the first after the last

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    Engine::NavAgent* agent_ = nullptr;
    size_t next_ = 0;  // the way point being walked to
};

// Walks its object along a curve through its way points with a path tween, playing the
// animator's move state, attacks at the end (hitting on the clip's event), rests, and walks the
// way back. Needs an Animator with "Moving" and "Attack" on the same object.
class DemoPatrol : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    std::vector<glm::vec3> wayPoints;  // world
    float walkSeconds = 4.0f;          // one way
    float restSeconds = 0.6f;          // after a hit

    int Hits() const { return hits_; }
    int Legs() const { return legs_; }  // walks finished

    void Start() override;
    void OnDisable() override;
    void OnAnimationEvent(int value) override;

private:
    void Walk();
    void Arrive();

    Engine::Tween walk_;
    int hits_ = 0;
    int legs_ = 0;
};

// Registers the demo components; the runner calls it with the game's (again is harmless).
void RegisterDemoComponents();
