#pragma once
// DejaVu Sans, regular and bold, baked into the ImGui font atlas at a few sizes; text is drawn
// from the nearest size at or above the wanted one, so it stays sharp when scaled down.

#include <array>

#include <imgui.h>

namespace Frontend {

class Fonts {
public:
    // Before the renderer backend builds the atlas. False (logged) when the font files are
    // missing; ImGui's built-in font is used then.
    bool Load(ImFontAtlas& atlas);

    ImFont* Pick(float pixelSize, bool bold) const;

private:
    // the largest for titles at 1080x1920 and above, so they are never drawn enlarged
    static constexpr std::array<float, 4> kSizes{22.0f, 44.0f, 88.0f, 132.0f};
    std::array<ImFont*, kSizes.size()> regular_{};
    std::array<ImFont*, kSizes.size()> bold_{};
};

}  // namespace Frontend
