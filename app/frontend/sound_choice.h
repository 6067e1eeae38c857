#pragma once
// The one question a player's first game asks about sound: on or off. The record's switch is off
// until the player turns it on; a player who never opens the settings is offered it here once,
// when the game has started, and the answer is kept as a file in the data folder.

#include <filesystem>
#include <string_view>

#include <imgui.h>

namespace Frontend {

class Fonts;

class SoundChoice {
public:
    static constexpr std::string_view kFileName = "sound_asked";

    // isAsking: a player's game; developers' runs never ask.
    SoundChoice(const Fonts& fonts, const std::filesystem::path& dataDir, bool isAsking);

    // Inside the ImGui frame; display is the drawable size in pixels.
    void Draw(ImVec2 display);

private:
    bool IsDue() const;
    void Choose(bool isSoundOn);

    const Fonts& fonts_;
    std::filesystem::path file_;
    bool isAsking_;
};

}  // namespace Frontend
