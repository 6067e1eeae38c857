#pragma once
// Draws the developer panel with Dear ImGui inside the frame's ImGui frame: the code prompt,
// the panel (backdrop, "Close", "Search", the entries of the three kinds, the open drop-down
// with its selected option in cyan), the log viewer, the ad units window and the frame-rate
// display. Text fields edit the panel's strings in place; a click is only noted while drawing
// and carried out by Apply after the frame, so drawing never runs an action.

#include <array>
#include <string>
#include <vector>

#include <imgui.h>

#include "devtools/cheat_code.h"

namespace Frontend {

class Fonts;

struct PanelClick {
    enum class Kind { None, Press, ToggleOptions, Choose, Close, CloseReporter, CloseAdUnits };
    Kind kind = Kind::None;
    VarnelModules::CheatCode::CheatCodeParam* entry = nullptr;
    int option = 0;
};

class DevPanelDrawer {
public:
    explicit DevPanelDrawer(const Fonts* fonts) : fonts_(fonts) {}

    // The pixel size of the panel's text on a screen of that width.
    static int FontSize(float screenWidth) { return static_cast<int>(screenWidth) / 27; }

    // Between ImGui::NewFrame and ImGui::Render, on a display of that size in pixels.
    PanelClick Draw(VarnelModules::CheatCode& cheat, ImVec2 display);
    static void Apply(VarnelModules::CheatCode& cheat, const PanelClick& click);

private:
    struct Layout {
        ImVec2 display;
        float fontSize = 0.0f;
        ImVec2 button;  // ButtonSize: the height of a row's button and the base width
        float freeTop = 0.0f;
    };

    void BeginFont(const Layout& layout);
    void DrawPrompt(VarnelModules::CheatCode& cheat, const Layout& layout);
    void DrawPanel(VarnelModules::CheatCode& cheat, const Layout& layout);
    void DrawEntry(VarnelModules::CheatCode::CheatCodeParam& entry, const Layout& layout,
                   float rowY);
    void DrawInputs(VarnelModules::CheatCode::CheatCodeParam& entry, const Layout& layout,
                    float rowY);
    void DrawDropdown(VarnelModules::CheatCode::CheatCodeParam& entry, const Layout& layout,
                      float rowY);
    void DrawOptions(VarnelModules::CheatCode::CheatCodeParam& entry, const Layout& layout);
    void DrawLogViewer(const VarnelModules::CheatCode& cheat, const Layout& layout);
    void DrawAdUnits(const Layout& layout);
    void DrawFrameRate(const Layout& layout);

    const Fonts* fonts_;
    PanelClick click_;
    // The open drop-down's list, drawn above the entries after them.
    VarnelModules::CheatCode::CheatCodeParam* openList_ = nullptr;
    ImVec2 openListAt_{0.0f, 0.0f};
    float openListWidth_ = 0.0f;
    // The log viewer's own view state.
    std::array<bool, 5> shownTypes_{true, true, true, true, true};
    std::string logSearch_;
    int selectedLog_ = -1;
    std::vector<int> shownLogs_;  // kept between frames, so a steady frame allocates nothing
};

}  // namespace Frontend
