#pragma once
// The navigation of one scene: its walkable meshes, the ground walked on, the path planner and
// the agents. One step a frame, after the behaviours' Update: path requests are served within
// the planner's budget, then every agent walks along its corners.
//
// Agents do not avoid each other: soldiers may overlap, as the game allows.

#include <cstdint>
#include <vector>

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/path_planner.h"

namespace Engine {

class NavAgent;
class WalkableGround;

class NavigationSystem {
public:
    // The ground enabled last is walked on; when it goes, the one enabled before it.
    void AddGround(WalkableGround& ground);
    void RemoveGround(WalkableGround& ground);
    const NavMesh* ActiveMesh() const { return planner_.Mesh(); }

    void AddAgent(NavAgent& agent);  // NavAgent only, from OnEnable/OnDisable
    void RemoveAgent(NavAgent& agent);
    size_t AgentCount() const { return agents_.size(); }

    void Step(float deltaTime);  // frame loop only; seconds, scaled

    NavMeshCache& Meshes() { return meshes_; }
    PathPlanner& Planner() { return planner_; }
    const PathPlanner& Planner() const { return planner_; }
    int64_t PathsPlanned() const { return planner_.PathsPlanned(); }

private:
    void UseGround(WalkableGround* ground);

    NavMeshCache meshes_;
    PathPlanner planner_;
    std::vector<WalkableGround*> grounds_;
    std::vector<NavAgent*> agents_;
};

}  // namespace Engine
