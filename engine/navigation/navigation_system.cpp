/*
 * Ties the grounds, the planner and the agents of a scene together. The last entry of grounds_ is
 * the active one, and UseGround hands its mesh and position to the planner. Step first follows a
 * ground that has moved, then serves requests, then advances the agents, so a path found in a
 * frame can be walked in that same frame.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/walkable_ground.h"

namespace Engine {

void NavigationSystem::AddGround(WalkableGround& ground) {
    // Adding a ground again moves it to the end instead of listing it twice.
    std::erase(grounds_, &ground);
    grounds_.push_back(&ground);
    UseGround(&ground);
}

void NavigationSystem::RemoveGround(WalkableGround& ground) {
    const bool wasActive = !grounds_.empty() && grounds_.back() == &ground;
    std::erase(grounds_, &ground);
    if (wasActive) UseGround(grounds_.empty() ? nullptr : grounds_.back());
}

void NavigationSystem::UseGround(WalkableGround* ground) {
    const NavMesh* mesh = nullptr;
    glm::vec3 origin(0.0f);
    if (ground) {
        mesh = meshes_.Get(ground->MeshKey(), ground->GetGameObject().Name(), ground->shape);
        origin = ground->GetTransform().Position();
    }
    if (mesh == planner_.Mesh() && origin == planner_.Origin()) return;
    planner_.SetMesh(mesh, origin);
    // Called after SetMesh, so the planner already holds the new mesh.
    for (NavAgent* agent : agents_) agent->PlaceOnMesh();
}

void NavigationSystem::AddAgent(NavAgent& agent) {
    ENGINE_CHECK(agent.listIndex_ < 0, "NavAgent added to the navigation twice");
    agent.listIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavAgent& agent) {
    if (agent.listIndex_ < 0) return;
    // The last agent fills the gap, so removal takes constant time but changes the order: A, B, C,
    // D without B is A, D, C. If the agent is itself the last, setting its index to -1 at the end
    // still holds.
    NavAgent* last = agents_.back();
    agents_[agent.listIndex_] = last;
    last->listIndex_ = agent.listIndex_;
    agents_.pop_back();
    agent.listIndex_ = -1;
}

void NavigationSystem::Step(float deltaTime) {
    if (!grounds_.empty()) {
        // a stage may be put in place after its ground was switched on
        const glm::vec3 origin = grounds_.back()->GetTransform().Position();
        if (origin != planner_.Origin()) UseGround(grounds_.back());
    }
    planner_.Serve();
    // The agents lie apart in memory: fetch a few ahead so that the walk does not wait on them.
    constexpr size_t kAhead = 8;
    const size_t count = agents_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(agents_[i + kAhead]);
        // Past the first few, this agent's own memory was requested four steps earlier.
        if (i + kAhead / 2 < count) agents_[i + kAhead / 2]->PrefetchTransform();
        agents_[i]->Advance(deltaTime);
    }
}

}  // namespace Engine
