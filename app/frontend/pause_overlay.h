#pragma once
// The player's pause in the window: a small pause button at the bottom right, above the banner,
// while the game runs, and while it is paused a dimmed screen that says so, with the same button
// to resume. The bottom right is clear of the HUD and of the developer panel's corners. Drawn over
// the interface inside the ImGui frame; it takes the pointer only where it draws. Drawing changes
// nothing: the caller toggles the pause the player clicked.

#include <imgui.h>

namespace Frontend {

class Fonts;

class PauseOverlay {
public:
    explicit PauseOverlay(const Fonts& fonts) : fonts_(fonts) {}

    // True when the player clicked the button this frame; display is the drawable size, and
    // `bottom` the pixels the banner takes there.
    bool Draw(ImVec2 display, float bottom, bool paused) const;

private:
    const Fonts& fonts_;
};

}  // namespace Frontend
