/*
 * Walks an agent along a list of points by giving it one destination at a time and taking an agent
 * with neither a pending nor a current path as arrived. Start issues the first destination and
 * Update the following ones, with next_ as the index of the current target.
 */
#include "app/walk_route.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/template/component_registry.h"
#include "engine/time.h"

namespace {

std::string Where(glm::vec3 p) {
    return fmt::format("({:.4f}, {:.4f}, {:.4f})", p.x, p.y, p.z);
}

}  // namespace

void WalkRoute::Start() {
    agent_ = GetComponent<Engine::NavAgent>();
    if (!agent_) {
        Engine::Debug::LogWarning(
            fmt::format("WalkRoute '{}': no NavAgent on the object", GetGameObject().Name()));
        return;
    }
    if (!waypoints.empty()) agent_->SetDestination(waypoints.front());
}

void WalkRoute::Update() {
    if (!agent_ || next_ >= waypoints.size() || agent_->PathPending() || agent_->HasPath()) {
        return;
    }
    Engine::Debug::Log(fmt::format("WalkRoute '{}': way point {} reached in frame {} at {}",
                                   GetGameObject().Name(), next_, GetTime().FrameCount(),
                                   Where(GetTransform().Position())));
    ++next_;
    // With three points next_ runs 0, 1, 2 and then 3, where the size test at the top keeps Update
    // idle; with loop it returns to 0 instead. An empty list stops at that same test.
    if (next_ == waypoints.size() && loop) next_ = 0;
    if (next_ < waypoints.size()) agent_->SetDestination(waypoints[next_]);
}

void WalkRoute::OnApplicationQuit() {
    Engine::Debug::Log(fmt::format("WalkRoute '{}': stands at {} as the run ends",
                                   GetGameObject().Name(), Where(GetTransform().Position())));
}

void RegisterAppComponents() {
    Engine::ComponentRegistry::Instance()
        .Register<WalkRoute>("WalkRoute")
        .Field("waypoints", &WalkRoute::waypoints)
        .Field("loop", &WalkRoute::loop);
}
