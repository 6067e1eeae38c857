#pragma once
// Drives a game session headless on a manual clock, as a player's device would: fixed 1/60 s
// steps, and taps that press and release the pointer through the engine's picking. The
// script runner and the autoplay bot both play through it. It can also drive a session it
// borrows (the window's), whose frames the owner steps on its own clock.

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
}

class SessionDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    SessionDriver(Engine::ManualClock& clock, SessionDef def);
    // On a running session: step runs one whole frame of it.
    SessionDriver(GameSession& session, std::function<void()> step);
    ~SessionDriver();
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    // Starts a new session on the same data, quitting (saving) the running one first; the error
    // names the file and what is wrong. A borrowed session is its owner's to load.
    std::optional<std::string> Load();
    void Quit();  // its own session quits as the game quits: saving

    void Step();  // one frame of 1/60 s
    // Presses the pointer at a screen point (pixels, origin lower left) for one frame and
    // releases it in the next.
    void Tap(glm::vec2 screen);
    // Taps the screen point over the collider's centre, through the main camera; the error
    // says why it cannot.
    std::optional<std::string> TapCollider(const Engine::BoxCollider& collider);

    GameSession& Session() { return *session_; }
    bool OwnsSession() const { return clock_ != nullptr; }
    Engine::ManualClock& Clock();             // its own session's clock, checked
    int64_t Frame() const { return frame_; }  // steps run, over restarts

private:
    Engine::ManualClock* clock_ = nullptr;  // null on a borrowed session
    SessionDef def_;
    std::unique_ptr<GameSession> owned_;
    GameSession* session_ = nullptr;
    std::function<void()> step_;  // a borrowed session's frame
    int64_t frame_ = 0;
};
