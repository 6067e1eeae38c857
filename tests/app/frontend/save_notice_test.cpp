// The strip that tells the player the saves went wrong, in ImGui frames without a window.

#include "app/frontend/save_notice.h"

#include <string>

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/frontend/fonts.h"
#include "tests/app/frontend/headless_imgui.h"

namespace {

const ImVec2 kWindow{540.0f, 960.0f};

class SaveNoticeTest : public testing::Test {
protected:
    // One frame with the mouse at the strip's place, pressed or not; true when anything drew.
    bool Frame(std::string_view text, bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(kWindow.x * 0.5f, 10.0f);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        notice.Draw(kWindow, text);
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount > 0;
    }

    Testing::HeadlessImGui imgui{kWindow};
    Frontend::Fonts fonts;  // none loaded: ImGui's own font
    Frontend::SaveNotice notice{fonts};
};

TEST_F(SaveNoticeTest, EachNoticeShowsUntilThePlayerClicksItAway) {
    const std::string full = "progress is not being saved (cannot save to settings.db: full)";
    EXPECT_FALSE(Frame(""));
    EXPECT_TRUE(Frame(full));
    EXPECT_TRUE(Frame(full));
    Frame(full, true);
    Frame(full, false);  // the click ends on release
    EXPECT_FALSE(Frame(full));
    EXPECT_FALSE(Frame(full));
    EXPECT_TRUE(Frame("settings.db is corrupt (...); moved it to settings.db.corrupt.x"));
}

}  // namespace
