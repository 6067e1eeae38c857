/*
 * Moves an object along a path from the planner and turns it towards its motion. Destination
 * changes, warps and placement on the mesh hand state_ to the planner as a request; Advance waits
 * while that is queued, then walks the path and requests the next part if it was cut short. The
 * planner works on the agent's own state_, so disabling cancels the request. A listIndex_ of zero
 * or more marks an agent registered with the navigation system.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene.h"

namespace Engine {

namespace {

constexpr float kArrivalSlack = 1e-4f;  // metres of round-off in the distance left

}  // namespace

// The path state, cached transform and listIndex_ keep their defaults, so a copy does not pass for
// a registered agent.
NavAgent::NavAgent(const NavAgent& other)
    : Behaviour(other),
      speed(other.speed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      turnRate(other.turnRate) {}

void NavAgent::SetDestination(glm::vec3 world) {
    // Compared with the point as requested, since the planned destination may have been moved to a
    // reachable one. Repeating the same call each frame therefore costs no new search.
    if (state_.hasDestination && world == state_.requested) return;
    state_.requested = world;
    state_.hasDestination = true;
    state_.planned = false;
    // While disabled the point is only stored; PlaceOnMesh requests the path on enabling.
    if (listIndex_ >= 0) GetScene().Navigation().Planner().Request(state_);
}

glm::vec3 NavAgent::Destination() const {
    return state_.planned && !state_.queued ? state_.destination : state_.requested;
}

float NavAgent::RemainingDistance() const {
    return state_.queued ? std::numeric_limits<float>::infinity() : state_.path.Remaining();
}

void NavAgent::SetStopped(bool stopped) {
    state_.stopped = stopped;
    if (stopped) state_.velocity = glm::vec3(0.0f);
}

bool NavAgent::Warp(glm::vec3 world) {
    PathPlanner& planner = GetScene().Navigation().Planner();
    const auto snapped = planner.Snap(world);
    if (!snapped) return false;
    state_.position = *snapped;
    state_.onMesh = true;
    GetTransform().SetPosition(*snapped);
    // An agent that has arrived has an empty path and nothing queued, so a warp does not send it
    // walking back.
    if (listIndex_ >= 0 && state_.hasDestination && (state_.queued || !state_.path.IsEmpty())) {
        planner.Cancel(state_);  // a search under way started from the old place
        planner.Request(state_);
    }
    return true;
}

void NavAgent::ReadFacing() {
    const glm::vec3 forward = GetTransform().Forward();
    const glm::vec2 flat(forward.x, forward.z);
    const float length = glm::length(flat);
    // Looking straight up or down leaves no horizontal part to normalise, so the facing falls back
    // to +z instead of dividing by almost zero.
    facing_ = length > 1e-6f ? flat / length : glm::vec2(0.0f, 1.0f);
    turned_ = GetTransform().LocalRotation();
}

void NavAgent::OnEnable() {
    transform_ = &GetTransform();
    GetScene().Navigation().AddAgent(*this);
    PlaceOnMesh();
}

void NavAgent::OnDisable() {
    NavigationSystem& navigation = GetScene().Navigation();
    navigation.Planner().Cancel(state_);
    // Path and velocity go but the destination stays, so enabling again plans to it.
    state_.path.Clear();
    state_.velocity = glm::vec3(0.0f);
    navigation.RemoveAgent(*this);
}

void NavAgent::PlaceOnMesh() {
    PathPlanner& planner = GetScene().Navigation().Planner();
    const glm::vec3 at = GetTransform().Position();
    if (const auto snapped = planner.Snap(at)) {
        state_.position = *snapped;
        state_.onMesh = true;
        GetTransform().SetPosition(*snapped);
    } else {
        state_.position = at;
        state_.onMesh = false;
        // Without a mesh the failed snap is expected, so only a loaded mesh makes it worth a
        // warning.
        if (planner.Mesh()) {
            Debug::LogWarning(fmt::format("NavAgent '{}': no walkable ground near ({}, {}, {})",
                                          GetGameObject().Name(), at.x, at.y, at.z));
        }
    }
    if (state_.hasDestination) planner.Request(state_);
}

void NavAgent::Advance(float deltaTime) {
    if (state_.queued || state_.path.IsEmpty()) return;
    if (state_.stopped) return;
    // a path cut short by its buffers is walked to its very end, where the next part starts
    const float keep = state_.resume ? 0.0f : stoppingDistance;
    glm::vec3 direction(0.0f);
    const float moved = state_.path.Walk(state_.position, speed * deltaTime, keep, direction);
    if (moved > 0.0f) {
        // Uses the distance really covered: at speed 3.5 and a step of 0.1 s a full step is 0.35
        // m, but if Walk returns 0.07 the velocity is 0.7 m/s.
        state_.velocity = direction * (moved / deltaTime);
        transform_->SetPosition(state_.position);
        Turn(direction, deltaTime);
    } else {
        state_.velocity = glm::vec3(0.0f);
    }
    // The slack keeps round-off from leaving the agent forever just short. Clearing the path makes
    // later calls return at the top until a new one arrives.
    if (state_.path.Remaining() <= keep + kArrivalSlack) {
        state_.path.Clear();
        state_.velocity = glm::vec3(0.0f);
        if (state_.resume) GetScene().Navigation().Planner().Request(state_);
    }
}

void NavAgent::Turn(glm::vec3 direction, float deltaTime) {
    // A rotation other than the one last set here means something else turned the object, so the
    // facing is read afresh before turning on from it.
    if (transform_->LocalRotation() != turned_) ReadFacing();
    const glm::vec2 want(direction.x, direction.z);
    if (facing_ == want) return;
    // At 120 degrees per second and 0.05 s this is 6 degrees, about 0.105 radians. The clamp stops
    // a negative rate from turning the agent away.
    const float step = std::max(0.0f, glm::radians(turnRate) * deltaTime);
    // Sine and cosine are worked out again only when the step changes, which a fixed time step
    // avoids.
    if (step != turnStep_) {
        turnStep_ = step;
        turnCos_ = std::cos(step);
        turnSin_ = std::sin(step);
    }
    const glm::vec2 was = facing_;
    // For unit vectors the dot product is the cosine of the angle left, so a value at or above the
    // step's cosine means the target is within this step and is taken exactly.
    if (glm::dot(facing_, want) >= turnCos_) {
        facing_ = want;
    } else {
        // x' = x cos + z sin, z' = z cos - x sin turns +z towards +x (a positive yaw)
        const float s = facing_.y * want.x - facing_.x * want.y >= 0.0f ? turnSin_ : -turnSin_;
        // The sign of s picks the shorter way: facing (0, 1) and wanting (1, 0) gives +1, a turn
        // towards +x. Normalising stops round-off from building up over many steps.
        facing_ = glm::normalize(
            glm::vec2(facing_.x * turnCos_ + facing_.y * s, facing_.y * turnCos_ - facing_.x * s));
    }
    if (facing_ == was) return;
    // the yaw whose cosine is facing_.y and sine facing_.x, from half-angle identities
    const float w = std::sqrt(std::max(0.0f, (1.0f + facing_.y) / 2.0f));
    // Facing +x, (1, 0), makes both roots about 0.707, a yaw of +90 degrees; copysign makes it -90
    // for -x. The max guards the root when round-off puts facing_.y slightly above 1.
    const float y = std::copysign(std::sqrt(std::max(0.0f, (1.0f - facing_.y) / 2.0f)), facing_.x);
    transform_->SetRotation(glm::quat(w, 0.0f, y, 0.0f));
    // Read back rather than computed, so the exact comparison at the top holds until someone else
    // turns the object.
    turned_ = transform_->LocalRotation();
}

}  // namespace Engine
