/*
 * Two demo behaviours that move their objects in different ways. WalkRoute polls its navigation
 * agent on each update and sends it on when a way point is reached. DemoPatrol is a ring of
 * callbacks: Walk starts a path tween, its completion calls Arrive, the attack clip's event
 * reaches OnAnimationEvent, and the rest queued there calls Walk again. Registration ties their
 * public fields to the names by which they are set.
 */
#include "app/demo_components.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene.h"
#include "engine/template/component_registry.h"
#include "engine/time.h"
#include "engine/tween/tween_system.h"

namespace {

std::string Where(glm::vec3 p) {
    return fmt::format("({:.4f}, {:.4f}, {:.4f})", p.x, p.y, p.z);
}

const int kMoving = Engine::Animator::StringToHash("Moving");
const int kAttack = Engine::Animator::StringToHash("Attack");
}  // namespace

void DemoPatrol::Start() {
    Walk();
}

// The walk's completion callback holds a plain pointer to this component, so the tween must not
// run on after the component is disabled.
void DemoPatrol::OnDisable() {
    GetScene().Tweens().KillTweensOf(GetGameObject());
}

void DemoPatrol::Walk() {
    if (wayPoints.empty()) return;
    if (auto* animator = GetComponent<Engine::Animator>()) animator->SetBool(kMoving, true);
    walk_ = GetScene()
                .Tweens()
                .Path(GetGameObject(), wayPoints, walkSeconds)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this] { Arrive(); });
}

void DemoPatrol::Arrive() {
    ++legs_;
    // Way points A, B, C become C, B, A, so the next leg begins where this one ended.
    std::ranges::reverse(wayPoints);  // the next walk goes back
    if (auto* animator = GetComponent<Engine::Animator>()) {
        animator->SetBool(kMoving, false);
        animator->SetTrigger(kAttack);
    }
}

void DemoPatrol::OnAnimationEvent(int value) {
    // Only the event with value 1 is a hit, and it alone keeps the patrol going: a clip that never
    // sends it leaves the object standing after the first leg.
    if (value != 1) return;
    ++hits_;
    Engine::Sequence rest = GetScene().Tweens().CreateSequence();
    rest.AppendInterval(restSeconds).AppendCallback([this] { Walk(); });
    rest.SetLink(GetGameObject());
}

void WalkRoute::Start() {
    agent_ = GetComponent<Engine::NavAgent>();
    // The agent stays null after this warning, and Update returns early on that.
    if (!agent_) {
        Engine::Debug::LogWarning(
            fmt::format("WalkRoute '{}': no NavAgent on the object", GetGameObject().Name()));
        return;
    }
    if (!waypoints.empty()) agent_->SetDestination(waypoints.front());
}

void WalkRoute::Update() {
    // Arrival is read from the agent having no path left. The pending check matters because a
    // destination just set may have no path yet, which would otherwise pass for an arrival.
    if (!agent_ || next_ >= waypoints.size() || agent_->PathPending() || agent_->HasPath()) {
        return;
    }
    Engine::Debug::Log(fmt::format("WalkRoute '{}': way point {} reached in frame {} at {}",
                                   GetGameObject().Name(), next_, GetTime().FrameCount(),
                                   Where(GetTransform().Position())));
    ++next_;
    // With three way points the index runs 0, 1, 2, 3; looping turns the 3 back into 0, otherwise
    // it stays at 3 and Update does nothing more.
    if (next_ == waypoints.size() && loop) next_ = 0;
    if (next_ < waypoints.size()) agent_->SetDestination(waypoints[next_]);
}

void WalkRoute::OnApplicationQuit() {
    Engine::Debug::Log(fmt::format("WalkRoute '{}': stands at {} as the run ends",
                                   GetGameObject().Name(), Where(GetTransform().Position())));
}

void RegisterDemoComponents() {
    Engine::ComponentRegistry::Instance()
        .Register<WalkRoute>("WalkRoute")
        .Field("waypoints", &WalkRoute::waypoints)
        .Field("loop", &WalkRoute::loop);
    Engine::ComponentRegistry::Instance()
        .Register<DemoPatrol>("DemoPatrol")
        .Field("wayPoints", &DemoPatrol::wayPoints)
        .Field("walkSeconds", &DemoPatrol::walkSeconds)
        .Field("restSeconds", &DemoPatrol::restSeconds);
}
