#pragma once
// An agent that walks its object over the scene's walkable ground to a destination and stops
// within its stopping distance of it. Enabled only while it should move: enabling puts it on
// the mesh at its object's position and plans to its destination, if it has one.
//
// A destination off the mesh or in a blocked area becomes the nearest reachable point. Paths
// come from the planner in request order; while its path is pending the agent waits. It walks
// at its full speed from the first frame, turns about the vertical axis towards its motion at
// its turn rate, and does not avoid other agents. `radius` is read by the game; the ground's
// own agentRadius is the clearance baked into the mesh.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/navigation/nav_agent_state.h"

namespace Engine {

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;             // metres per second
    float stoppingDistance = 0.0f;  // metres short of the destination where it stops
    float radius = 0.5f;            // metres
    float turnRate = 120.0f;        // degrees per second

    NavAgent() = default;
    NavAgent(const NavAgent& other);  // the settings only: a copy has no destination yet

    // Kept while disabled and used on enabling; the destination it already has plans nothing.
    void SetDestination(glm::vec3 world);
    glm::vec3 Destination() const;  // once planned the reachable point, before that as set
    bool HasDestination() const { return state_.hasDestination; }
    bool PathPending() const { return state_.queued; }
    bool HasPath() const { return !state_.queued && !state_.path.IsEmpty(); }
    // Metres along the path to where it stops being walked; infinite while pending.
    float RemainingDistance() const;
    glm::vec3 Velocity() const { return state_.velocity; }  // metres per second, last step
    bool IsStopped() const { return state_.stopped; }
    void SetStopped(bool stopped);  // a stopped agent keeps its path and stands still
    bool IsOnNavMesh() const { return state_.onMesh; }
    // Puts the object at the nearest point of the mesh; an enabled agent on its way plans again
    // from there. False, and nothing moved, when no mesh is near.
    bool Warp(glm::vec3 world);

    void OnEnable() override;
    void OnDisable() override;

    // Navigation system only.
    void PlaceOnMesh();  // snaps to the current mesh and plans again if it has a destination
    void Advance(float deltaTime);
    void PrefetchTransform() const { __builtin_prefetch(transform_); }

private:
    friend class NavigationSystem;
    void Turn(glm::vec3 direction, float deltaTime);
    void ReadFacing();

    NavAgentState state_;
    Transform* transform_ = nullptr;  // its object's, once enabled
    glm::vec2 facing_{0.0f, 1.0f};    // unit, x and z
    glm::quat turned_{1.0f, 0.0f, 0.0f,
                      0.0f};  // the local rotation last set: else turned by others
    float turnStep_ = -1.0f;  // radians per step that turnCos_/turnSin_ were worked for
    float turnCos_ = 1.0f;
    float turnSin_ = 0.0f;
    int listIndex_ = -1;  // in the navigation's agents while enabled
};

}  // namespace Engine
