/*
 * Draws the pause button and, while paused, a shade and text over the screen, and reports a click
 * on the button. All painting goes to ImGui's foreground list in call order, so the shade must be
 * added before the text and sign. The ImGui window itself paints nothing: it is there to hold the
 * invisible button and take the pointer.
 */
#include "app/frontend/pause_overlay.h"

#include <algorithm>
#include <string>

#include "app/frontend/fonts.h"

namespace Frontend {
namespace {

constexpr ImU32 kShade = IM_COL32(10, 14, 24, 170);
constexpr ImU32 kButton = IM_COL32(20, 24, 34, 150);
constexpr ImU32 kInk = IM_COL32(246, 241, 228, 255);
constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoSavedSettings |
                                    ImGuiWindowFlags_NoBackground;

void CenteredText(ImDrawList& list, ImFont* font, float size, ImVec2 centre, ImU32 colour,
                  const char* text) {
    const ImVec2 extent = font->CalcTextSizeA(size, 1.0e6f, 0.0f, text);
    list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour,
                 text);
}

// Two bars while running, a triangle (play) while paused.
void DrawSign(ImDrawList& list, ImVec2 mid, float side, bool paused) {
    // For a side of 100 the arm is 20: two bars 12 wide and 40 high with a gap of 16. The triangle
    // reaches further right than left because its centroid lies near the flat side.
    const float arm = side * 0.2f;
    if (paused) {
        list.AddTriangleFilled(ImVec2(mid.x - arm * 0.8f, mid.y - arm),
                               ImVec2(mid.x - arm * 0.8f, mid.y + arm),
                               ImVec2(mid.x + arm * 1.1f, mid.y), kInk);
        return;
    }
    const float bar = side * 0.12f;
    list.AddRectFilled(ImVec2(mid.x - arm, mid.y - arm), ImVec2(mid.x - arm + bar, mid.y + arm),
                       kInk);
    list.AddRectFilled(ImVec2(mid.x + arm - bar, mid.y - arm), ImVec2(mid.x + arm, mid.y + arm),
                       kInk);
}

}  // namespace

bool PauseOverlay::Draw(ImVec2 display, float bottom, bool paused) const {
    // The interface is laid out for a 1080 x 1920 reference; the button keeps to its scale.
    const float unit = std::min(display.x / 1080.0f, display.y / 1920.0f);
    // The button shrinks with the screen but not below 44 pixels: at 540 x 960 unit is 0.5 and
    // side 48, and the floor takes over when unit drops under about 0.46.
    const float side = std::max(96.0f * unit, 44.0f);
    const float margin = 24.0f * unit;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    if (paused) {
        list.AddRectFilled(ImVec2(0.0f, 0.0f), display, kShade);
        const float size = std::max(110.0f * unit, 24.0f);
        const ImVec2 centre(display.x * 0.5f, display.y * 0.42f);
        CenteredText(list, fonts_.Pick(size, true), size, centre, kInk, "Paused");
        const float hint = size * 0.4f;
        CenteredText(list, fonts_.Pick(hint, false), hint, ImVec2(centre.x, centre.y + size), kInk,
                     "P or the round button resumes");
    }
    // Paused, the whole screen is the window, so the game below gets no pointer.
    const float box = side + margin * 2.0f;
    // Worked out the same way paused or not, so the button stays put when the window grows. At
    // 1080 x 1920 with bottom = 100, box is 144, boxAt (936, 1676) and the button's corner (960,
    // 1700).
    const ImVec2 boxAt(display.x - box, display.y - bottom - box);
    ImGui::SetNextWindowPos(paused ? ImVec2(0.0f, 0.0f) : boxAt);
    ImGui::SetNextWindowSize(paused ? display : ImVec2(box, box));
    ImGui::Begin("##pause", nullptr, kFlags);
    const ImVec2 corner(boxAt.x + margin, boxAt.y + margin);
    ImGui::SetCursorScreenPos(corner);
    // The clickable area is the full square around the drawn circle, corners included.
    const bool clicked = ImGui::InvisibleButton("##pause_button", ImVec2(side, side));
    const ImVec2 mid(corner.x + side * 0.5f, corner.y + side * 0.5f);
    list.AddCircleFilled(mid, side * 0.5f, kButton, 32);
    DrawSign(list, mid, side, paused);
    ImGui::End();
    return clicked;
}

}  // namespace Frontend
