/*
 * Turns the state of a CheatCode into ImGui windows each frame and hands back at most one click.
 * Draw derives a Layout from the display size and calls the drawing method of each part that is
 * shown; their buttons and options write the shared click_, so a later write in the same frame
 * replaces an earlier one. The caller passes the result to Apply once drawing is over, while the
 * entry it points to still exists. DrawPanel walks the entries and keeps an open drop-down in
 * openList_, so that DrawOptions can draw its list last.
 */
#include "app/frontend/dev_panel_drawer.h"

#include <algorithm>
#include <string_view>

#include <imgui_stdlib.h>

#include "app/frontend/fonts.h"
#include "core/controllers.h"
#include "core/game_types.h"
#include "services/ads/applovin_module.h"
#include "services/controller/services_controller.h"
#include "services/platform/local_ad_network.h"

namespace Frontend {

namespace {

using VarnelModules::CheatCode;
using Param = CheatCode::CheatCodeParam;

// NoSavedSettings keeps these windows out of ImGui's settings file; their place is set anew each
// frame.
constexpr ImGuiWindowFlags kFullScreen =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
const ImVec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};
const ImVec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTextPadding = 50.0f;  // a button is as wide as its text plus this
constexpr float kRowSpacing = 1.2f;    // rows are the button's height times this apart
// A longer list of options scrolls.
constexpr int kVisibleOptions = 10;
constexpr float kOptionHeight = 0.9f;  // of a row's height

// Colours of the log's types: error, assert, warning, log, exception.
const std::array<ImVec4, 5> kLogColours{
    ImVec4{1.0f, 0.35f, 0.35f, 1.0f}, ImVec4{1.0f, 0.55f, 0.2f, 1.0f},
    ImVec4{1.0f, 0.85f, 0.3f, 1.0f}, ImVec4{0.85f, 0.85f, 0.85f, 1.0f},
    ImVec4{1.0f, 0.3f, 0.8f, 1.0f}};

// Measures in the current font and scale, so a width meant for the panel's text must be taken
// after BeginFont. The end pointer is passed because a string_view need not end in a null.
float TextWidth(std::string_view text) {
    return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

// Opens a borderless window over the whole display. The caller must call ImGui::End whatever this
// returns; the result only tells whether the contents are worth drawing.
bool BeginFullScreen(const char* name, ImVec2 display, float alpha) {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(display);
    ImGui::SetNextWindowBgAlpha(alpha);
    // Begin draws the background, so the colour can be popped right after it. The alpha set above
    // replaces the 1.0 given here.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{0.0f, 0.0f, 0.0f, 1.0f});
    const bool open = ImGui::Begin(name, nullptr, kFullScreen);
    ImGui::PopStyleColor();
    return open;
}

}  // namespace

// Picks a baked font and scales the current window's text to the layout's size: for 40 pixels
// Fonts gives the 44-pixel font, and the scale becomes 40 / 44, about 0.91. Call it inside Begin,
// since the scale belongs to the window, and match it with PopFont. Without fonts_ the null
// pointer makes ImGui push its default font.
void DevPanelDrawer::BeginFont(const Layout& layout) {
    ImFont* font = fonts_ ? fonts_->Pick(layout.fontSize, false) : nullptr;
    ImGui::PushFont(font);
    const float baked = ImGui::GetFont()->FontSize;
    ImGui::SetWindowFontScale(baked > 0.0f ? layout.fontSize / baked : 1.0f);
}

// The parts are independent: the frame rate, the log viewer and the ad units can show together
// with the prompt or the panel, but the prompt and the panel exclude each other.
PanelClick DevPanelDrawer::Draw(CheatCode& cheat, ImVec2 display) {
    // Clears last frame's click, which would otherwise be returned and carried out again.
    click_ = {};
    Layout layout;
    layout.display = display;
    // Every measure follows from the width: 1080 pixels give a font size of 40, a button height of
    // 80 and rows 96 apart. The division is on whole numbers, so 1100 pixels also give 40.
    layout.fontSize = static_cast<float>(FontSize(display.x));
    layout.button = {layout.fontSize * 10.0f, layout.fontSize * 2.0f};
    layout.freeTop = cheat.topOffset * display.y;
    if (cheat.IsFpsShown()) DrawFrameRate(layout);
    if (cheat.IsReporterShown()) DrawLogViewer(cheat, layout);
    if (cheat.IsMediationDebuggerShown()) DrawAdUnits(layout);
    switch (cheat.showCheatCodeState()) {
        case CheatCode::ShowCheatCodeState::ShowPasswordInput:
            DrawPrompt(cheat, layout);
            break;
        case CheatCode::ShowCheatCodeState::ShowCheatCode:
            DrawPanel(cheat, layout);
            break;
        case CheatCode::ShowCheatCodeState::Hide:
            break;
    }
    return click_;
}

// Carries out a click noted by Draw. Press, ToggleOptions and Choose dereference the entry without
// a check, which holds because the drawing code sets it along with these kinds; the closing kinds
// leave it null.
void DevPanelDrawer::Apply(CheatCode& cheat, const PanelClick& click) {
    switch (click.kind) {
        case PanelClick::Kind::None:
            break;
        case PanelClick::Kind::Press:
            cheat.Press(*click.entry);
            break;
        case PanelClick::Kind::ToggleOptions:
            cheat.ToggleOptions(*click.entry);
            break;
        case PanelClick::Kind::Choose:
            cheat.ChooseOption(*click.entry, click.option);
            break;
        case PanelClick::Kind::Close:
            cheat.SetCheatCodeState(CheatCode::ShowCheatCodeState::Hide);
            break;
        case PanelClick::Kind::CloseReporter:
            cheat.SetReporterShown(false);
            break;
        case PanelClick::Kind::CloseAdUnits:
            cheat.SetMediationDebuggerShown(false);
            break;
    }
}

// [SECTION] Code prompt

void DevPanelDrawer::DrawPrompt(CheatCode& cheat, const Layout& layout) {
    // Alpha 0 leaves the game visible behind the prompt.
    if (BeginFullScreen("##DevPanelPrompt", layout.display, 0.0f)) {
        BeginFont(layout);
        const float width = layout.display.x * 0.5f;
        const float fieldHeight = 300.0f;
        const float x = (layout.display.x - width) * 0.5f;
        const float y = layout.freeTop + 50.0f;
        // Below the field, the rest of the screen closes the prompt.
        ImGui::SetCursorPos({0.0f, layout.display.y * 0.25f});
        if (ImGui::InvisibleButton("##DevPanelPromptAway",
                                   {layout.display.x, layout.display.y * 0.75f})) {
            click_.kind = PanelClick::Kind::Close;
        }
        // The field and the button are placed by hand, centred at half the display's width: on
        // 1080 pixels they are 540 wide and start at x 270.
        ImGui::SetCursorPos({x, y});
        ImGui::SetNextItemWidth(width);
        // ImGui makes a field as tall as its text plus twice the vertical padding, so a 40-pixel
        // font needs 130 above and below to reach 300.
        const float padding = std::max(0.0f, (fieldHeight - ImGui::GetFontSize()) * 0.5f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {8.0f, padding});
        ImGui::InputText("##DevPanelCode", &cheat.EditPasswordText());
        ImGui::PopStyleVar();
        ImGui::SetCursorPos({x, y + fieldHeight + 10.0f});
        // Sends the same click as the area outside the field. The typed code needs no copying, as
        // InputText has already put it in the panel's own string.
        if (ImGui::Button("Send", {width, layout.button.y})) click_.kind = PanelClick::Kind::Close;
        ImGui::PopFont();
    }
    ImGui::End();
}

// [SECTION] Panel

void DevPanelDrawer::DrawPanel(CheatCode& cheat, const Layout& layout) {
    // Forgets last frame's list; DrawDropdown sets it again if a drop-down is still open. This
    // also avoids keeping a pointer to an entry that may be gone.
    openList_ = nullptr;
    if (BeginFullScreen("##DevPanel", layout.display, 0.5f)) {
        BeginFont(layout);
        // Lies over the window's own half-transparent black, so together they darken the game by
        // about three quarters. Draw list coordinates are screen pixels, which match window
        // positions here because the window starts at the corner.
        ImGui::GetWindowDrawList()->AddRectFilled({0.0f, 0.0f}, layout.display,
                                                  IM_COL32(0, 0, 0, 128));
        const float top = layout.freeTop + 20.0f;
        const float closeWidth = TextWidth("Close") + kTextPadding;
        ImGui::SetCursorPos({20.0f, top});
        if (ImGui::Button("Close", {closeWidth, layout.button.y})) {
            click_.kind = PanelClick::Kind::Close;
        }
        // At their places from the right edge, but never over "Close" on a narrow screen.
        const float labelX = std::max(layout.display.x - 470.0f, 20.0f + closeWidth + 10.0f);
        // On 1080 pixels the field wants to start at 760 and is 300 wide, which leaves a margin of
        // 20 on the right. A wide label pushes it further right, and the width below shrinks to
        // keep that margin.
        const float fieldX =
            std::max(layout.display.x - 320.0f, labelX + TextWidth("Search") + 10.0f);
        const float textY = top + std::max(0.0f, (layout.button.y - ImGui::GetFontSize()) * 0.5f);
        ImGui::SetCursorPos({labelX, textY});
        ImGui::PushStyleColor(ImGuiCol_Text, kWhite);
        ImGui::TextUnformatted("Search");
        ImGui::PopStyleColor();
        ImGui::SetCursorPos({fieldX, top});
        ImGui::SetNextItemWidth(std::min(300.0f, layout.display.x - 20.0f - fieldX));
        ImGui::PushStyleVar(
            ImGuiStyleVar_FramePadding,
            {6.0f, std::max(0.0f, (layout.button.y - ImGui::GetFontSize()) * 0.5f)});
        ImGui::InputText("##DevPanelSearch", &cheat.EditSearchText());
        ImGui::PopStyleVar();

        // The list starts a tenth of the way down, or lower if the top row needs the space: on a
        // height of 1920 with no top offset that is 192, as the row ends at 100.
        const float listTop = std::max(layout.display.y * 0.1f, top + layout.button.y + 10.0f);
        ImGui::SetCursorPos({0.0f, listTop});
        // A scrollbar of 5% of the width, 54 pixels on 1080, is wide enough for a finger. It stays
        // pushed through DrawOptions, which reads the same style value for its own list.
        ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, layout.display.x * 0.05f);
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4{0.0f, 0.0f, 0.0f, 0.0f});
        if (ImGui::BeginChild("##DevPanelEntries",
                              {layout.display.x, layout.display.y - listTop})) {
            float rowY = 0.0f;
            // Rows are placed by rowY and not by ImGui's flow, so an entry left out by the search
            // takes no space and the next one moves up.
            for (const CheatCode::Entry& entry : cheat.Entries()) {
                if (!cheat.IsSearched(*entry)) continue;
                DrawEntry(*entry, layout, rowY);
                rowY += layout.button.y * kRowSpacing;
            }
            // An empty item after the last row extends the scrollable area by one button height.
            ImGui::SetCursorPos({0.0f, rowY});
            ImGui::Dummy({1.0f, layout.button.y});
            // Drawn after all rows, the list covers those below its button, and as a child window
            // it takes the clicks there. If several drop-downs are open, only the last one in the
            // order of the entries gets its list.
            if (openList_) DrawOptions(*openList_, layout);
        }
        ImGui::EndChild();
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
        ImGui::PopFont();
    }
    ImGui::End();
}

// Draws one row at rowY, measured within the scrolling child. The entry's address serves as the
// ImGui ID, so entries with the same button text stay separate controls.
void DevPanelDrawer::DrawEntry(Param& entry, const Layout& layout, float rowY) {
    ImGui::PushID(&entry);
    switch (entry.type) {
        case CheatCode::CheatCodeType::Button: {
            const float width = TextWidth(entry.buttonText) + kTextPadding;
            ImGui::SetCursorPos({(layout.display.x - width) * 0.5f, rowY});
            if (ImGui::Button(entry.buttonText.c_str(), {width, layout.button.y})) {
                click_ = {PanelClick::Kind::Press, &entry, 0};
            }
            break;
        }
        case CheatCode::CheatCodeType::ButtonWithInputText:
            DrawInputs(entry, layout, rowY);
            break;
        case CheatCode::CheatCodeType::ButtonWithDropdown:
            DrawDropdown(entry, layout, rowY);
            break;
    }
    ImGui::PopID();
}

// Puts the button to the right of the middle and the fields to its left. With two or more fields
// the button moves to two thirds of the width, which is x 730 on 1080 pixels; otherwise it starts
// at 550.
void DevPanelDrawer::DrawInputs(Param& entry, const Layout& layout, float rowY) {
    const size_t count = entry.inputParams.size();
    const float buttonX = layout.display.x * (count > 1 ? 2.0f / 3.0f : 0.5f) + 10.0f;
    ImGui::SetCursorPos({buttonX, rowY});
    if (ImGui::Button(entry.buttonText.c_str(),
                      {TextWidth(entry.buttonText) + kTextPadding, layout.button.y})) {
        click_ = {PanelClick::Kind::Press, &entry, 0};
    }
    if (count == 0) return;
    // Each field gets an equal share of the space left of the button, capped at a quarter of the
    // display. On 1080 pixels two fields have a share of 355 and are cut to 270, while four get
    // 177.5 each. Labels are not counted in the share.
    const float share = (buttonX - 20.0f) / static_cast<float>(count);
    const float fieldWidth = std::min(layout.display.x * 0.25f, share);
    // From right to left: each field, and its label before it.
    float right = buttonX - 10.0f;
    const float framePadding = std::max(0.0f, (layout.button.y - ImGui::GetFontSize()) * 0.5f);
    // The test compares before it decrements, so the body sees count - 1 down to 0 and the
    // unsigned index never wraps inside it.
    for (size_t i = count; i-- > 0;) {
        CheatCode::InputParam& input = entry.inputParams[i];
        // All fields share the label "##input"; the index keeps their IDs apart.
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetCursorPos({right - fieldWidth, rowY});
        ImGui::SetNextItemWidth(fieldWidth);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {6.0f, framePadding});
        ImGui::InputText("##input", &input.value);
        ImGui::PopStyleVar();
        // `right` is the edge that the next item to the left must end at, including a gap of 10.
        right -= fieldWidth + 10.0f;
        if (!input.label.empty()) {
            // Right-aligned to its field; a label too long for the row loses its start.
            const float labelWidth = TextWidth(input.label) + TextWidth(": ");
            // The label is plain text without a frame, so it is lowered by the field's padding to
            // line up with the text inside the field.
            ImGui::SetCursorPos({right - labelWidth, rowY + framePadding});
            ImGui::PushStyleColor(ImGuiCol_Text, kWhite);
            ImGui::Text("%s: ", input.label.c_str());
            ImGui::PopStyleColor();
            right -= labelWidth + 10.0f;
        }
        ImGui::PopID();
    }
}

// Draws the label to the left of the middle and the button to its right. The button shows the
// selected option, or "Close" while the list is open. The list itself is not drawn here, since
// later rows would cover it; only its place and width are stored.
void DevPanelDrawer::DrawDropdown(Param& entry, const Layout& layout, float rowY) {
    CheatCode::DropdownParam& dropdown = entry.dropdownParam;
    float widest = 0.0f;
    const bool many = dropdown.options.size() > static_cast<size_t>(kVisibleOptions);
    for (const std::string& option : dropdown.options) {
        // A list that scrolls gets extra room, the width of three digits.
        widest = std::max(widest, TextWidth(option) + (many ? TextWidth("000") : 0.0f));
    }
    // At least three button heights and at most 45% of the display: 240 to 486 for a 1080-pixel
    // width. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    const float width = std::clamp(widest + kTextPadding, 3.0f * layout.button.y,
                                   std::max(3.0f * layout.button.y, 0.45f * layout.display.x));
    const float x = layout.display.x * 0.5f;
    const float labelWidth = TextWidth(entry.buttonText) + TextWidth(": ");
    const float padding = std::max(0.0f, (layout.button.y - ImGui::GetFontSize()) * 0.5f);
    ImGui::SetCursorPos({std::max(0.0f, x - 10.0f - labelWidth), rowY + padding});
    ImGui::PushStyleColor(ImGuiCol_Text, kWhite);
    ImGui::Text("%s: ", entry.buttonText.c_str());
    ImGui::PopStyleColor();
    // May be null when nothing is selected; the button is then blank.
    const std::string* selected = dropdown.selected();
    const char* shown = dropdown.isShowOption ? "Close" : (selected ? selected->c_str() : "");
    ImGui::SetCursorPos({x, rowY});
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.0f, 0.5f});
    if (ImGui::Button(shown, {width, layout.button.y})) {
        click_ = {PanelClick::Kind::ToggleOptions, &entry, 0};
    }
    ImGui::PopStyleVar();
    if (dropdown.isShowOption) {
        openList_ = &entry;
        // Directly under the button, in the coordinates of the scrolling child, so the list moves
        // with its row.
        openListAt_ = {x, rowY + layout.button.y};
        openListWidth_ = width;
    }
}

// Draws the list of the open drop-down at the place stored by DrawDropdown. It must run inside the
// same child window, because openListAt_ is relative to it.
void DevPanelDrawer::DrawOptions(Param& entry, const Layout& layout) {
    const CheatCode::DropdownParam& dropdown = entry.dropdownParam;
    const float optionHeight = layout.button.y * kRowSpacing * kOptionHeight;
    const int visible = std::min(kVisibleOptions, static_cast<int>(dropdown.options.size()));
    ImGui::SetCursorPos(openListAt_);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4{0.1f, 0.1f, 0.12f, 1.0f});
    ImGui::PushID(&entry);
    const bool scrolls = static_cast<int>(dropdown.options.size()) > kVisibleOptions;
    const ImGuiStyle& style = ImGui::GetStyle();
    // Tall enough for the visible options plus the window's padding: ten options at a button
    // height of 80 take 864 pixels before padding. The scrollbar is added to the width, so it does
    // not narrow the options.
    const ImVec2 size{openListWidth_ + (scrolls ? style.ScrollbarSize : 0.0f),
                      optionHeight * static_cast<float>(visible) + style.WindowPadding.y * 2.0f};
    if (ImGui::BeginChild("##options", size, true,
                          scrolls ? ImGuiWindowFlags_None : ImGuiWindowFlags_NoScrollbar)) {
        for (size_t i = 0; i < dropdown.options.size(); ++i) {
            const bool isSelected = static_cast<int>(i) == dropdown.value;
            // The choice is only noted below and dropdown.value stays as it is, so this push and
            // the pop after the option always agree.
            if (isSelected) ImGui::PushStyleColor(ImGuiCol_Text, kCyan);
            ImGui::PushID(static_cast<int>(i));
            // ImGui adds the item spacing after each option; taking it off here makes the step
            // from one option to the next exactly optionHeight.
            if (ImGui::Selectable(dropdown.options[i].c_str(), isSelected, 0,
                                  {0.0f, optionHeight - style.ItemSpacing.y})) {
                click_ = {PanelClick::Kind::Choose, &entry, static_cast<int>(i)};
            }
            ImGui::PopID();
            if (isSelected) ImGui::PopStyleColor();
        }
    }
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopStyleColor();
}

// [SECTION] Diagnostics

void DevPanelDrawer::DrawLogViewer(const CheatCode& cheat, const Layout& layout) {
    if (BeginFullScreen("##DevPanelLog", layout.display, 0.85f)) {
        BeginFont(layout);
        const VarnelModules::LogHistory& logs = cheat.Logs();
        ImGui::SetCursorPos({20.0f, layout.freeTop + 20.0f});
        if (ImGui::Button("Close", {TextWidth("Close") + kTextPadding, layout.button.y})) {
            click_.kind = PanelClick::Kind::CloseReporter;
        }
        ImGui::SameLine();
        ImGui::SetNextItemWidth(std::max(100.0f, layout.display.x * 0.4f));
        ImGui::InputTextWithHint("##LogSearch", "Search", &logSearch_);
        for (size_t type = 0; type < shownTypes_.size(); ++type) {
            // The type's number indexes shownTypes_ and kLogColours, so both must follow the order
            // of Engine::LogType.
            const auto logType = static_cast<Engine::LogType>(type);
            if (type > 0) ImGui::SameLine();
            const std::string_view name = Engine::LogTypeName(logType);
            ImGui::PushID(static_cast<int>(type));
            ImGui::Checkbox("##type", &shownTypes_[type]);
            ImGui::SameLine();
            // The precision limits the print to the name's length, as a string_view need not end
            // in a null.
            ImGui::TextColored(kLogColours[type], "%.*s %d", static_cast<int>(name.size()),
                               name.data(), logs.Count(logType));
            ImGui::PopID();
        }
        const std::span<const Engine::LogEntry> entries = logs.Entries();
        // Rebuilt each frame from positions in `entries`, so changes to the log or the filters
        // show at once.
        shownLogs_.clear();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (shownTypes_[static_cast<size_t>(entries[i].type)] &&
                CheatCode::MatchesSearch(entries[i].text, logSearch_)) {
                shownLogs_.push_back(static_cast<int>(i));
            }
        }
        const float traceHeight = layout.display.y * 0.25f;
        // The negative height means all the space that is left except that much, which keeps the
        // bottom quarter of the display for the trace.
        if (ImGui::BeginChild("##LogList", {0.0f, -traceHeight}, true)) {
            ImGuiListClipper clipper;
            clipper.Begin(static_cast<int>(shownLogs_.size()));
            // Only the rows scrolled into view are submitted, so a long log costs little to draw.
            while (clipper.Step()) {
                for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                    const int index = shownLogs_[static_cast<size_t>(row)];
                    const Engine::LogEntry& entry = entries[static_cast<size_t>(index)];
                    // The position in the full log is the ID, since the same message can occur
                    // many times.
                    ImGui::PushID(index);
                    ImGui::PushStyleColor(ImGuiCol_Text,
                                          kLogColours[static_cast<size_t>(entry.type)]);
                    if (ImGui::Selectable(entry.text.c_str(), index == selectedLog_)) {
                        // Holds the position in the full log and not the row on screen, so
                        // changing the filter keeps the same entry selected.
                        selectedLog_ = index;
                    }
                    ImGui::PopStyleColor();
                    ImGui::PopID();
                }
            }
        }
        ImGui::EndChild();
        if (ImGui::BeginChild("##LogTrace", {0.0f, 0.0f}, true)) {
            // Covers both the initial -1 and a log that has become shorter than the selected
            // position.
            if (selectedLog_ >= 0 && static_cast<size_t>(selectedLog_) < entries.size()) {
                const Engine::LogEntry& entry = entries[static_cast<size_t>(selectedLog_)];
                // The text goes through "%s" because a percent sign in a logged message would
                // otherwise be read as a format.
                ImGui::TextWrapped("%s", entry.text.c_str());
                ImGui::TextUnformatted(entry.stackTrace.empty() ? "(no stack trace)"
                                                                : entry.stackTrace.c_str());
            }
        }
        ImGui::EndChild();
        ImGui::PopFont();
    }
    ImGui::End();
}

// Unlike the other closing buttons, this one sits in a titled window that covers 40% of the
// height, with margins of 20 pixels at the sides.
void DevPanelDrawer::DrawAdUnits(const Layout& layout) {
    ImGui::SetNextWindowPos({20.0f, layout.freeTop + layout.display.y * 0.3f}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({layout.display.x - 40.0f, layout.display.y * 0.4f});
    if (ImGui::Begin("Ad units##DevPanelAds", nullptr,
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        BeginFont(layout);
        if (ImGui::Button("Close", {TextWidth("Close") + kTextPadding, layout.button.y})) {
            click_.kind = PanelClick::Kind::CloseAdUnits;
        }
        Varnel::ServicesController* services =
            Varnel::Controllers::Get<Varnel::ServicesController>();
        // Null when there is no services controller or when its ads module is of another type; the
        // window then holds just the "Close" button. A non-null result also means `services` can
        // be used below.
        const auto* mediation =
            services ? dynamic_cast<const Varnel::ApplovinModule*>(&services->Ads()) : nullptr;
        if (mediation) {
            if (const Varnel::LocalAdNetwork* network = services->AdNetwork()) {
                ImGui::Text("SDK %s, country %s, banner %s",
                            network->IsInitialized() ? "started" : "not started",
                            network->CountryCode().c_str(),
                            network->IsBannerShowing() ? "showing" : "hidden");
            }
            constexpr std::array kinds{Varnel::AdsEnum::BANNER_BOTTOM,
                                       Varnel::AdsEnum::INTERSTITIAL, Varnel::AdsEnum::REWARD};
            // Matched to `kinds` by position, so both arrays must change together.
            constexpr std::array names{"Banner", "Interstitial", "Rewarded"};
            for (size_t i = 0; i < kinds.size(); ++i) {
                ImGui::Text("%s %s: %s", names[i], mediation->GetInfo(kinds[i]).c_str(),
                            mediation->IsLoaded(kinds[i]) ? "loaded" : "not loaded");
            }
            ImGui::Text("loads after failures: interstitial %d, rewarded %d",
                        mediation->LoadFullAdCount(), mediation->LoadRewardCount());
        }
        ImGui::PopFont();
    }
    ImGui::End();
}

void DevPanelDrawer::DrawFrameRate(const Layout& layout) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({10.0f, layout.freeTop + 10.0f});
    ImGui::SetNextWindowBgAlpha(0.6f);
    // NoInputs lets clicks pass through to what lies beneath, and the window resizes itself to the
    // text.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                       ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##DevPanelFps", nullptr, flags)) {
        BeginFont(layout);
        const float fps = io.Framerate;
        // ImGui's rate is an average over recent frames; 60 fps shows as 16.67 ms. The check
        // avoids dividing by zero when there is no rate yet.
        ImGui::Text("%.1f fps  %.2f ms", fps, fps > 0.0f ? 1000.0f / fps : 0.0f);
        ImGui::PopFont();
    }
    ImGui::End();
}

}  // namespace Frontend
