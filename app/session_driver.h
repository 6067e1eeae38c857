#pragma once
// Drives a game session headless on a manual clock, as a player's device would: fixed 1/60 s
// steps, and taps that press and release the pointer through the engine's picking. The
// script runner and the autoplay bot both play through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/game_session.h"
#include "engine/clock.h"

namespace Engine {
class BoxCollider;
enum class KeyCode;
}  // namespace Engine

// What a window adds around each step: e.g. its screen size before, drawing the frame after.
struct StepHooks {
    std::function<void(GameSession&)> loaded;  // each session, once it has loaded
    std::function<void(GameSession&)> beforeStep;
    std::function<void(GameSession&)> afterStep;
};

class SessionDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    SessionDriver(Engine::ManualClock& clock, SessionDef def);
    ~SessionDriver();
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    // Starts a new session on the same data, quitting (saving) the running one first; the error
    // names the file and what is wrong.
    std::optional<std::string> Load();
    void Quit();  // as the game quits: saving
    // After Quit: the line a headless run fails with when saves left progress unwritten.
    std::optional<std::string> UnsavedProgress() const {
        return session_ ? session_->UnsavedProgress() : std::nullopt;
    }

    void SetStepHooks(StepHooks hooks) { hooks_ = std::move(hooks); }
    void Step();  // one frame of 1/60 s
    // Presses the pointer at a screen point (pixels, origin lower left) for one frame and
    // releases it in the next.
    void Tap(glm::vec2 screen);
    // Taps the screen point over the collider's centre, through the main camera; the error
    // says why it cannot.
    std::optional<std::string> TapCollider(const Engine::BoxCollider& collider);
    void PressKey(Engine::KeyCode key);  // down for one frame, up in the next

    GameSession& Session() { return *session_; }
    Engine::ManualClock& Clock() { return clock_; }
    int64_t Frame() const { return frame_; }  // steps run, over restarts

private:
    Engine::ManualClock& clock_;
    SessionDef def_;
    std::unique_ptr<GameSession> session_;
    StepHooks hooks_;
    int64_t frame_ = 0;
};
