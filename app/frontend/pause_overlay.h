#pragma once
// The player's pause in the window: a small pause button in the top-left corner while the game
// runs, and while it is paused a dimmed screen that says so, with a resume button. Drawn over the
// interface inside the ImGui frame; it takes the pointer only where it draws. Drawing changes
// nothing: the caller toggles the pause the player clicked.

#include <imgui.h>

namespace Frontend {

class Fonts;

class PauseOverlay {
public:
    explicit PauseOverlay(const Fonts& fonts) : fonts_(fonts) {}

    // True when the player clicked the button this frame; display is the drawable size.
    bool Draw(ImVec2 display, bool paused) const;

private:
    const Fonts& fonts_;
};

}  // namespace Frontend
