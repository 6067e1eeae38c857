#include "app/session_driver.h"

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"

SessionDriver::SessionDriver(Engine::ManualClock& clock, SessionDef def)
    : clock_(&clock), def_(std::move(def)) {}

SessionDriver::SessionDriver(GameSession& session, std::function<void()> step)
    : session_(&session), step_(std::move(step)) {}

SessionDriver::~SessionDriver() = default;

std::optional<std::string> SessionDriver::Load() {
    if (!OwnsSession()) return std::nullopt;
    Quit();
    owned_.reset();
    owned_ = std::make_unique<GameSession>(*clock_, def_);
    session_ = owned_.get();
    return session_->Load();
}

void SessionDriver::Quit() {
    if (owned_) owned_->Quit();
}

Engine::ManualClock& SessionDriver::Clock() {
    ENGINE_CHECK(clock_, "SessionDriver.Clock: a borrowed session runs on its owner's clock");
    return *clock_;
}

void SessionDriver::Step() {
    if (step_) {
        step_();
    } else {
        clock_->Advance(kFrameSeconds);
        session_->RunFrame();
    }
    ++frame_;
}

void SessionDriver::Tap(glm::vec2 screen) {
    Engine::Input& input = session_->GetScene().GetInput();
    input.SetTouches({Engine::Touch{0, screen, {}, Engine::TouchPhase::Began}});
    Step();
    input.SetTouches({Engine::Touch{0, screen, {}, Engine::TouchPhase::Ended}});
    Step();
    input.SetTouches({});
}

std::optional<std::string> SessionDriver::TapCollider(const Engine::BoxCollider& collider) {
    const Engine::Camera* camera = Engine::FindMainCamera(session_->GetScene());
    if (!camera) return "the scene has no main camera to tap through";
    const glm::vec3 world = collider.GetGameObject().GetTransform().TransformPoint(collider.center);
    Tap(glm::vec2(camera->WorldToScreenPoint(world)));
    return std::nullopt;
}
