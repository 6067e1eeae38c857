#pragma once
// Rich text as labels show it: <color=#rrggbb> or <color=#rrggbbaa> ... </color>, <b> ... </b>,
// <size=N> (pixels) or <size=N%> ... </size>, <br>, and inline sprites <sprite="name" index=0>
// (quotes optional). Tags nest; a tag that is not one of these stays as literal text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

struct RichTextRun {
    std::string text;    // empty for a sprite or a line break
    std::string sprite;  // the inline sprite's name, else empty
    bool lineBreak = false;
    std::optional<glm::vec4> color;  // none: the label's colour
    bool bold = false;
    float sizeScale = 1.0f;     // times the label's font size
    std::optional<float> size;  // pixels, wins over sizeScale
};

std::vector<RichTextRun> ParseRichText(std::string_view text);
std::string StripRichText(std::string_view text);  // the text a reader sees, sprites left out
std::optional<glm::vec4> ParseHexColor(std::string_view hex);  // "#rrggbb" or "#rrggbbaa"

}  // namespace Engine
