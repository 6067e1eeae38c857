/*
 * Checks how sprites are drawn by name, reading the vertices and draw commands left in an ImGui
 * draw list, so no renderer is involved. The fixture keeps an ImGui frame open around each test
 * and hands over a bare draw list, while a log capture shows which names caused complaints.
 */
#include "app/frontend/sprite_art.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/frontend/fonts.h"
#include "tests/support/scene_fixture.h"

namespace {

// An ImGui frame without a window: the font atlas is built on the CPU only.
class SpriteArtTest : public ::testing::Test {
protected:
    SpriteArtTest() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {200, 200};
        fonts.Load(*io.Fonts);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
        // A standalone list has no clip rectangle or texture of its own, and the reset empties
        // both stacks, so the two pushes have to come after it.
        list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        list->_ResetForNewFrame();
        list->PushClipRect({0, 0}, {200, 200});
        list->PushTextureID(io.Fonts->TexID);
    }
    ~SpriteArtTest() override {
        // The list points into the context's shared data, so it has to go before the context is
        // destroyed.
        list.reset();
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    bool DrewColor(ImU32 color) const {
        for (const ImDrawVert& vertex : list->VtxBuffer) {
            if (vertex.col == color) return true;
        }
        return false;
    }

    Testing::LogCapture log;
    Frontend::Fonts fonts;
    std::unique_ptr<ImDrawList> list;
};

TEST_F(SpriteArtTest, AMissingNameIsAMagentaPlaceholderLoggedOnce) {
    Frontend::SpriteArt art(fonts);
    EXPECT_FALSE(art.Has("no_such_picture"));
    art.Draw(*list, "no_such_picture", {10, 10}, {90, 90}, glm::vec4(1.0f));
    art.Draw(*list, "no_such_picture", {10, 10}, {90, 90}, glm::vec4(1.0f));
    EXPECT_TRUE(DrewColor(IM_COL32(255, 0, 255, 255)));
    EXPECT_EQ(
        log.Count("front-end: no picture for sprite \"no_such_picture\"; drawn as a placeholder"),
        1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SpriteArtTest, CoinsAndPlainRectanglesNeedNoPlaceholder) {
    Frontend::SpriteArt art(fonts);
    for (const char* name : {"gold", "coin", "", "button_green", "unit_archer", "bar_fill"}) {
        EXPECT_TRUE(art.Has(name)) << name;
        // A growing vertex count proves that something was drawn, which the absence of magenta
        // alone would not show.
        const int before = list->VtxBuffer.Size;
        art.Draw(*list, name, {10, 10}, {90, 90}, glm::vec4(1.0f));
        EXPECT_GT(list->VtxBuffer.Size, before) << name;
    }
    EXPECT_FALSE(DrewColor(IM_COL32(255, 0, 255, 255)));
    EXPECT_TRUE(log.Entries().empty());
    // the tint multiplies: an empty name is a rectangle in the tint itself
    art.Draw(*list, "", {0, 0}, {5, 5}, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(DrewColor(IM_COL32(0, 0, 255, 255)));
}

TEST_F(SpriteArtTest, AFilledImageShowsOnlyItsShare) {
    Frontend::SpriteArt art(fonts);
    const Frontend::ImageFill half{Engine::FillMethod::Horizontal, 0.25f};
    art.Draw(*list, "bar_fill", {0, 0}, {100, 20}, glm::vec4(1.0f), &half);
    bool clippedToAQuarter = false;
    for (const ImDrawCmd& command : list->CmdBuffer) {
        // ClipRect.z is the right edge: 0.25 of a rectangle from x 0 to 100 ends at 25. Commands
        // without elements draw nothing and do not count.
        if (command.ElemCount > 0 && command.ClipRect.z == 25.0f) clippedToAQuarter = true;
    }
    EXPECT_TRUE(clippedToAQuarter);
    // A fill of 0 must leave the vertex count as it was.
    const int before = list->VtxBuffer.Size;
    const Frontend::ImageFill empty{Engine::FillMethod::Vertical, 0.0f};
    art.Draw(*list, "bar_fill", {0, 0}, {100, 20}, glm::vec4(1.0f), &empty);
    EXPECT_EQ(list->VtxBuffer.Size, before);
}

}  // namespace
