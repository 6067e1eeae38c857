#pragma once
// What the navigation keeps of one agent between frames: plain data that the agent, the path
// planner and the navigation step share.

#include <glm/vec3.hpp>

#include "engine/navigation/nav_path.h"

namespace Engine {

struct NavAgentState {
    glm::vec3 position{0.0f};     // world; on the mesh while onMesh
    glm::vec3 requested{0.0f};    // the destination as last set
    glm::vec3 destination{0.0f};  // once planned: the nearest reachable point to requested
    glm::vec3 velocity{0.0f};     // metres per second, of the last step
    NavPath path;
    bool hasDestination = false;
    bool planned = false;  // destination holds the planned point
    bool queued = false;   // waiting for its path, or being searched
    bool onMesh = false;
    bool stopped = false;
    bool resume = false;  // the path was cut short by its buffers: plan again at its end
};

}  // namespace Engine
