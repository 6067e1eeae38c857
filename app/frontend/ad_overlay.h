#pragma once
// What the desktop ad network shows in the window: a full-screen card for an interstitial or a
// rewarded ad with its countdown and, once the countdown is over, a close button (the player's
// close reaches the network); and the banner strip at the bottom, as high as the game reads it.
// Drawn last, over the interface; while a card shows, it takes the pointer. Drawing changes
// nothing: the caller applies the close the player clicked.

#include <imgui.h>

namespace Frontend {

class Fonts;

class AdOverlay {
public:
    explicit AdOverlay(const Fonts& fonts) : fonts_(fonts) {}

    // Inside the ImGui frame; display is the drawable size in pixels. True when the player
    // clicked the close button this frame.
    bool Draw(ImVec2 display) const;
    static void ApplyClose();     // the player's close, to the network of the running services
    static float BannerHeight();  // pixels the banner strip takes at the bottom; 0 without one

private:
    const Fonts& fonts_;
};

}  // namespace Frontend
