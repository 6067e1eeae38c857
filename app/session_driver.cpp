/*
 * Owns one game session at a time and moves it on a clock that advances only when stepped. Input
 * methods set the state of the session's Input and then call Step, so each press or release is
 * seen by a frame of its own. Load must come before everything that steps or taps, since those use
 * the session unchecked.
 */
#include "app/session_driver.h"

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"

SessionDriver::SessionDriver(Engine::ManualClock& clock, SessionDef def)
    : clock_(clock), def_(std::move(def)) {}

SessionDriver::~SessionDriver() = default;

std::optional<std::string> SessionDriver::Load() {
    Quit();
    // Destroys the old session before the new one is built; assigning alone would have both alive
    // at once.
    session_.reset();
    session_ = std::make_unique<GameSession>(clock_, def_);
    std::optional<std::string> error = session_->Load();
    if (!error && hooks_.loaded) hooks_.loaded(*session_);
    return error;
}

void SessionDriver::Quit() {
    if (session_) session_->Quit();
}

void SessionDriver::Step() {
    if (hooks_.beforeStep) hooks_.beforeStep(*session_);
    // The clock moves first, so the frame runs at its new time.
    clock_.Advance(kFrameSeconds);
    session_->RunFrame();
    ++frame_;
    if (hooks_.afterStep) hooks_.afterStep(*session_);
}

void SessionDriver::PressKey(Engine::KeyCode key) {
    Engine::Input& input = session_->GetScene().GetInput();
    input.PressKey(key);
    Step();
    input.ReleaseKey(key);
    Step();
}

void SessionDriver::Tap(glm::vec2 screen) {
    Engine::Input& input = session_->GetScene().GetInput();
    input.SetTouches({Engine::Touch{0, screen, {}, Engine::TouchPhase::Began}});
    Step();
    input.SetTouches({Engine::Touch{0, screen, {}, Engine::TouchPhase::Ended}});
    Step();
    // Clears the ended touch so that later frames do not see it again.
    input.SetTouches({});
}

std::optional<std::string> SessionDriver::TapCollider(const Engine::BoxCollider& collider) {
    const Engine::Camera* camera = Engine::FindMainCamera(session_->GetScene());
    if (!camera) return "the scene has no main camera to tap through";
    // The centre is in the collider's local space.
    const glm::vec3 world = collider.GetGameObject().GetTransform().TransformPoint(collider.center);
    Tap(glm::vec2(camera->WorldToScreenPoint(world)));
    return std::nullopt;
}
