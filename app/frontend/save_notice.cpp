/*
 * Shows a notice as a strip across the top of the screen until it is clicked away. The strip and
 * text are painted on the foreground list, over an ImGui window of the same size that catches the
 * click.
 */
#include "app/frontend/save_notice.h"

#include "app/frontend/fonts.h"

namespace Frontend {
namespace {

constexpr ImU32 kStrip = IM_COL32(150, 34, 24, 240);
constexpr ImU32 kInk = IM_COL32(255, 246, 232, 255);

}  // namespace

void SaveNotice::Draw(ImVec2 display, std::string_view notice) {
    // Leaving before Begin means that no window takes the pointer. A notice with different text
    // shows even after an earlier one was closed.
    if (notice.empty() || notice == dismissed_) return;
    const float unit = display.y / 1920.0f;
    const float size = 34.0f * unit;
    const float margin = 24.0f * unit;
    ImFont* font = fonts_.Pick(size, true);
    if (!font) font = ImGui::GetFont();  // the font files were missing
    const std::string text = std::string(notice) + "  (click to close)";
    const float wrap = display.x - 2.0f * margin;
    // Measured with the same wrap width as AddText uses below, so the strip grows with the wrapped
    // lines.
    const ImVec2 extent = font->CalcTextSizeA(size, 1.0e6f, wrap, text.c_str());
    const ImVec2 strip(display.x, extent.y + 2.0f * margin);

    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(strip);
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::Begin(
        "##save_notice", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddRectFilled(ImVec2(0.0f, 0.0f), strip, kStrip);
    list.AddText(font, size, ImVec2(margin, margin), kInk, text.c_str(), nullptr, wrap);
    ImGui::SetCursorScreenPos(ImVec2(0.0f, 0.0f));
    // Stores the bare notice, without the added hint, since that is what the check at the top
    // compares.
    if (ImGui::InvisibleButton("##close_save_notice", strip)) dismissed_ = notice;
    ImGui::End();
}

}  // namespace Frontend
