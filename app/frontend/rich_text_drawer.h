#pragma once
// Lays out and draws rich text (colour, bold, size tags and inline sprites) in a rectangle:
// wrapped at word boundaries, aligned on both axes, with an optional dark outline.

#include <string_view>

#include <imgui.h>
#include <glm/vec4.hpp>

#include "engine/ui/label.h"

namespace Frontend {

class Fonts;
class SpriteArt;

struct TextBlock {
    ImVec2 min, max;             // ImGui pixels
    float fontSize = 24.0f;      // pixels
    float pixelsPerUnit = 1.0f;  // for <size=N>, which is in canvas units
    glm::vec4 color{1.0f};
    bool bold = false;
    Engine::TextAlignment alignment = Engine::TextAlignment::Center;
    Engine::TextVerticalAlignment verticalAlignment = Engine::TextVerticalAlignment::Middle;
    bool wrap = true;
    bool outline = false;
};

void DrawRichText(ImDrawList& list, const Fonts& fonts, SpriteArt& art, std::string_view text,
                  const TextBlock& block);

}  // namespace Frontend
