#pragma once
// Walks its object's navigation agent through a list of way points, one after the other, and
// logs each arrival and, as the run ends, where the agent stands: the motion demo's walker.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"

namespace Engine {
class NavAgent;
}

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

// The app's own components, once per process start (again is harmless).
void RegisterAppComponents();
