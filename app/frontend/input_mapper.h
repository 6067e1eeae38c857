#pragma once
// Turns the window's SDL events into the engine's input and the application's requests. The
// mouse is the mouse and, through the engine's input, one touch; screen positions are drawable
// pixels from the lower left. Needs no window: tests feed it events directly.

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/input.h"

namespace Frontend {

struct AppRequests {
    bool quit = false;
    bool toggleFullscreen = false;
    bool togglePause = false;  // the player's pause key: P or Pause
    bool toggleMute = false;   // M
};

class InputMapper {
public:
    explicit InputMapper(Engine::Input& input) : input_(input) {}

    // Window size in SDL's units and the drawable's size in pixels (they differ on high-DPI).
    void SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // `pointerCaptured`: an ImGui window (the developer panel) has the mouse; the game sees
    // neither its presses nor its wheel then. Releases always pass, so no button stays held.
    void Apply(const SDL_Event& event, bool pointerCaptured, AppRequests& requests);

    // Minimised or without focus: the application is paused.
    bool Paused() const { return minimized_ || !focused_; }

    static Engine::KeyCode MapKey(SDL_Keycode key);

private:
    glm::vec2 ToScreen(int x, int y) const;
    void ApplyWindowEvent(const SDL_WindowEvent& event, AppRequests& requests);

    Engine::Input& input_;
    glm::ivec2 windowSize_{540, 960};
    glm::ivec2 drawableSize_{540, 960};
    bool minimized_ = false;
    bool focused_ = true;
};

}  // namespace Frontend
