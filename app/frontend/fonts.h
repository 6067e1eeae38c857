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
    static constexpr std::array<float, 3> kSizes{22.0f, 44.0f, 88.0f};
    std::array<ImFont*, 3> regular_{};
    std::array<ImFont*, 3> bold_{};
};

}  // namespace Frontend
