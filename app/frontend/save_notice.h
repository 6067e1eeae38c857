#pragma once
// The strip at the top of the window that tells the player what went wrong with the saves (the
// stored settings' notice: progress not being saved, a damaged file set aside). Each notice is
// shown once, until the player clicks the strip away.

#include <string>
#include <string_view>

#include <imgui.h>

namespace Frontend {

class Fonts;

class SaveNotice {
public:
    explicit SaveNotice(const Fonts& fonts) : fonts_(fonts) {}

    // Inside the ImGui frame; display is the drawable size in pixels.
    void Draw(ImVec2 display, std::string_view notice);

private:
    const Fonts& fonts_;
    std::string dismissed_;  // the notice the player clicked away
};

}  // namespace Frontend
