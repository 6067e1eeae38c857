#pragma once
// Runs a parsed headless script on a game session of its own: waits step the frame loop at
// 1/60 s, taps press and release the pointer through the engine's picking (at a collider's
// screen point, or at the centre of an interface element's rectangle), keys press and release,
// `restart` quits the session and starts a new one on the same data.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/session_driver.h"
#include "app/sim_script.h"
#include "engine/input.h"

namespace Engine {
class QuitSignals;
}

// What a window adds to a script run in it.
struct ScriptFrameHooks {
    StepHooks steps;
    // Writes the frame last drawn; the error says why it could not. None: `screenshot` fails.
    std::function<std::optional<std::string>(GameSession&, const std::string& file)> screenshot;
};

class ScriptRunner {
public:
    ScriptRunner(Engine::ManualClock& clock, SessionDef def, std::string fileName);
    void SetHooks(ScriptFrameHooks hooks);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Loads the scene; the error names the file and what is wrong.
    std::optional<std::string> Load();
    // Runs the commands in order until the end, a quit of the game or a signal; a command that
    // cannot be carried out stops the run with "FILE:LINE: what is wrong".
    std::optional<std::string> Run(std::span<const ScriptCommand> commands,
                                   const Engine::QuitSignals& signals);
    void Quit() { driver_.Quit(); }  // as the game quits: saving
    std::optional<std::string> UnsavedProgress() const { return driver_.UnsavedProgress(); }
    int64_t Frame() const { return driver_.Frame(); }

private:
    std::optional<std::string> Execute(const ScriptCommand& command,
                                       const Engine::QuitSignals& signals);
    std::optional<std::string> RaiseEvent(const ScriptCommand& command);
    std::optional<std::string> TapObject(const ScriptCommand& command);
    std::optional<std::string> SetGame(const ScriptCommand& command);
    std::optional<std::string> Screenshot(const ScriptCommand& command);
    // Prints the layout report; a fault in it stops the run.
    std::optional<std::string> CheckLayout(const ScriptCommand& command);
    // ad skip: the player's close now; ad fail: a display failure (of the next show when none is
    // on screen).
    std::optional<std::string> EndAd(const ScriptCommand& command);
    std::optional<std::string> AskReward(const ScriptCommand& command);
    // [SECTION] Camera gestures: the mouse on the desktop, touches on a phone (--mobile)
    void Drag(const ScriptCommand& command);
    void Wheel(const ScriptCommand& command);
    std::optional<std::string> Pinch(const ScriptCommand& command);
    void Touch(glm::vec2 screen, Engine::TouchPhase phase);
    bool Stopped(const Engine::QuitSignals& signals) const;
    std::optional<std::string> RestartIfAsked();
    std::string At(const ScriptCommand& command, std::string_view what) const;

    SessionDriver driver_;
    std::function<std::optional<std::string>(GameSession&, const std::string&)> screenshot_;
    std::string fileName_;
    float timeScale_ = 1.0f;  // kept over restarts, as the script set it
    bool paused_ = false;
};
