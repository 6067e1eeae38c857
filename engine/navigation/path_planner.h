#pragma once
// Path requests of the agents, served in the order they were made with a fixed number of
// search iterations per frame (Detour's sliced search), so that a whole wave asking at once
// spreads over frames instead of stalling one, and the same requests always give the same
// paths in the same frames. Corners are worked out once per path.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_agent_state.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

class NavMesh;

struct PathPlannerSettings {
    int iterationsPerFrame = 2048;  // search iterations of all requests together, per frame
    int iterationsPerRequest = 16;  // charged for a request's own look-ups of the mesh
    // Half-size of the box in which the nearest point of the mesh is sought, metres; a second
    // look-up tries eight times as far.
    glm::vec3 searchExtents{4.0f, 2.0f, 4.0f};
};

class PathPlanner {
public:
    PathPlanner();
    ~PathPlanner();
    PathPlanner(const PathPlanner&) = delete;
    PathPlanner& operator=(const PathPlanner&) = delete;

    void SetSettings(const PathPlannerSettings& settings) { settings_ = settings; }
    const PathPlannerSettings& Settings() const { return settings_; }

    // The mesh searched from now on, its origin at `origin` in the world (null: none; requests
    // then wait). A search under way starts again on the new mesh.
    void SetMesh(const NavMesh* mesh, glm::vec3 origin);
    const NavMesh* Mesh() const { return mesh_; }
    glm::vec3 Origin() const { return origin_; }
    // The nearest point of the mesh to a world point (at the mesh's height); none when there is
    // no mesh or nothing of it near.
    std::optional<glm::vec3> Snap(glm::vec3 world) const;

    // Queues the agent for a path from its position to its requested destination; an agent
    // already queued keeps its place and is planned to its latest destination.
    void Request(NavAgentState& agent);
    void Cancel(NavAgentState& agent);  // before the agent goes away or stops wanting a path
    // One frame's work: searches the queued requests in order until the budget is spent.
    void Serve();

    int64_t PathsPlanned() const { return planned_; }  // searches finished, found or not
    size_t QueuedCount() const;                        // the one being searched included
    int LastServeIterations() const { return lastIterations_; }

private:
    struct QueryDelete {
        void operator()(dtNavMeshQuery* query) const;
    };
    NavAgentState* PopNext();
    bool Begin(NavAgentState& agent);  // false: no start or end on the mesh
    void Complete(NavAgentState& agent, unsigned int status);
    void Fail(NavAgentState& agent);
    bool NearestPoly(glm::vec3 local, unsigned int& ref, glm::vec3& point) const;

    PathPlannerSettings settings_;
    std::unique_ptr<dtNavMeshQuery, QueryDelete> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    const NavMesh* mesh_ = nullptr;
    glm::vec3 origin_{0.0f};
    std::vector<NavAgentState*> queue_;  // from head_ on; null: cancelled
    size_t head_ = 0;
    NavAgentState* active_ = nullptr;  // being searched
    bool begun_ = false;
    glm::vec3 searchedTo_{0.0f};  // the requested destination the search was begun for
    unsigned int endRef_ = 0;
    glm::vec3 start_{0.0f};  // local to the mesh
    glm::vec3 end_{0.0f};
    std::vector<unsigned int> polys_;
    std::vector<float> straight_;
    std::vector<glm::vec3> corners_;
    int64_t planned_ = 0;
    int lastIterations_ = 0;
};

}  // namespace Engine
