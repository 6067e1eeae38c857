// The developer panel's ImGui frames without a window: ImGui's own context with a built font
// atlas and a mouse moved and pressed by the test.

#include "app/frontend/dev_panel_drawer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "devtools/cheat_code.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/memory_stored_settings.h"
#include "tests/app/frontend/headless_imgui.h"
#include "tests/support/scene_fixture.h"

namespace {

using VarnelModules::CheatCode;

const ImVec2 kDisplay{540.0f, 960.0f};

class DevPanelDrawerTest : public Testing::SceneTest {
protected:
    DevPanelDrawerTest() {
        Engine::Application::SetStore(&store);
        Engine::GameObject& object = MakeInactive("CheatCode");
        cheat = &object.AddComponent<CheatCode>();
        cheat->Setup({3, 6, 0});
        object.SetActive(true);
    }
    ~DevPanelDrawerTest() override { Engine::Application::SetStore(nullptr); }

    // One ImGui frame with the mouse at `at`, its left button as given; the click applied.
    void Frame(ImVec2 at, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        const Frontend::PanelClick click = drawer.Draw(*cheat, kDisplay);
        ImGui::Render();
        Frontend::DevPanelDrawer::Apply(*cheat, click);
    }
    void Click(ImVec2 at) {
        Frame(at, false);
        Frame(at, true);
        Frame(at, false);
    }

    Testing::HeadlessImGui imgui{kDisplay};
    Engine::MemoryStoredSettings store;
    CheatCode* cheat = nullptr;
    Frontend::DevPanelDrawer drawer{nullptr};
};

TEST_F(DevPanelDrawerTest, CloseHidesThePanel) {
    cheat->SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowCheatCode);
    for (int i = 0; i < 3; ++i) Frame({5.0f, 900.0f}, false);
    Click({5.0f, 900.0f});  // the list's empty left edge does nothing
    EXPECT_EQ(cheat->showCheatCodeState(), CheatCode::ShowCheatCodeState::ShowCheatCode);
    Click({30.0f, 30.0f});  // "Close" sits at 20, 20
    EXPECT_EQ(cheat->showCheatCodeState(), CheatCode::ShowCheatCodeState::Hide);
    EXPECT_TRUE(scene.GetInput().PointerEventsEnabled());
}

TEST_F(DevPanelDrawerTest, TheFirstRowsButtonRunsItsEntry) {
    cheat->SetSearchText("fps");
    cheat->SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowCheatCode);
    for (int i = 0; i < 3; ++i) Frame({0.0f, 0.0f}, false);
    // The entries start under the top tenth; "Show FPS" is the only one searched, centred.
    const float rowHeight =
        static_cast<float>(Frontend::DevPanelDrawer::FontSize(kDisplay.x)) * 2.0f;
    Click({kDisplay.x * 0.5f, kDisplay.y * 0.1f + rowHeight * 0.5f});
    EXPECT_TRUE(cheat->IsFpsShown());
    EXPECT_NE(cheat->GetCheatCodeParam("Hide FPS"), nullptr);
}

TEST_F(DevPanelDrawerTest, TheLowerPartOfTheScreenHidesTheCodePrompt) {
    cheat->SetCheatCodeState(CheatCode::ShowCheatCodeState::ShowPasswordInput);
    for (int i = 0; i < 3; ++i) Frame({0.0f, 0.0f}, false);
    Click({270.0f, 900.0f});
    EXPECT_EQ(cheat->showCheatCodeState(), CheatCode::ShowCheatCodeState::Hide);
}

}  // namespace
