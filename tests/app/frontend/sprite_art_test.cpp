/*
 * Draws sprites into a draw list of the test's own and reads back the vertices, texture
 * coordinates and commands, so no window or graphics device is needed. The fixture opens an ImGui
 * frame around each test, and its helpers turn the raw buffers into answers: which colours, which
 * cells of a texture, whether letters were drawn. The icon tests first use a made-up atlas whose
 * cells can be told apart by their corner, then check the parsing of an index, and finally look at
 * the pixels of the shipped atlas.
 */
#include "app/frontend/sprite_art.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/frontend/fonts.h"
#include "app/frontend/icon_atlas.h"
#include "engine/paths.h"
#include "tests/support/scene_fixture.h"

namespace {

// An ImGui frame without a window: the font atlas is built on the CPU only.
class SpriteArtTest : public ::testing::Test {
protected:
    // The order matters: fonts are added before the atlas is built, and NewFrame needs a built
    // atlas. The list takes the context's shared drawing data, so it can only be made once the
    // context exists. It also needs a clip rectangle and a texture on its stacks before anything
    // is drawn.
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
        list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        list->_ResetForNewFrame();
        // lines drawn without the font texture, so its other coordinates are glyphs only
        list->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
        list->PushClipRect({0, 0}, {200, 200});
        list->PushTextureID(io.Fonts->TexID);
    }
    ~SpriteArtTest() override {
        // The list points into the context's shared data and would, as a member, outlive the body
        // of this destructor, so it is released by hand before the context goes.
        list.reset();
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    // Compares the whole packed colour, alpha included, so a faded or tinted variant of the colour
    // does not count.
    bool DrewColor(ImU32 color) const {
        for (const ImDrawVert& vertex : list->VtxBuffer) {
            if (vertex.col == color) return true;
        }
        return false;
    }

    // The texture coordinates drawn from a texture.
    std::set<std::pair<float, float>> UvsFrom(ImTextureID texture) const {
        std::set<std::pair<float, float>> uvs;
        // A texture belongs to a command, not to a vertex, so the search goes through the
        // commands. Each covers ElemCount indices starting at IdxOffset, and every index counts
        // from that command's VtxOffset. The set folds vertices with equal coordinates into one.
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.GetTexID() != texture) continue;
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                const ImDrawIdx index = list->IdxBuffer[static_cast<int>(command.IdxOffset + i)];
                const ImDrawVert& vertex =
                    list->VtxBuffer[static_cast<int>(command.VtxOffset + index)];
                uvs.emplace(vertex.uv.x, vertex.uv.y);
            }
        }
        return uvs;
    }
    bool DrewGlyphs() const {
        // ImGui draws plain shapes with the font texture too, all at its one white pixel. Any
        // other coordinate from that texture therefore means a letter.
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        for (const auto& [u, v] : UvsFrom(ImGui::GetIO().Fonts->TexID)) {
            if (u != white.x || v != white.y) return true;
        }
        return false;
    }
    // The reset also drops the flags, the clip rectangle and the texture, so the constructor's
    // set-up is repeated here. Without the flag, lines could sample the font texture and pass for
    // letters.
    void Clear() {
        list->_ResetForNewFrame();
        list->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
        list->PushClipRect({0, 0}, {200, 200});
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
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
    // Two draws, one message. The check of the total below makes sure that nothing else was logged
    // either.
    EXPECT_EQ(
        log.Count("front-end: no picture for sprite \"no_such_picture\"; drawn as a placeholder"),
        1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SpriteArtTest, CoinsAndPlainRectanglesNeedNoPlaceholder) {
    Frontend::SpriteArt art(fonts);
    for (const char* name : {"gold", "coin", "", "button_green", "unit_archer", "bar_fill"}) {
        EXPECT_TRUE(art.Has(name)) << name;
        // All draws append to the same list, so only growth since this point shows that this
        // particular name drew something.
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
    // A quarter of the 100 wide bar is 25, so the clip rectangle's right edge, its z, must be 25.
    const Frontend::ImageFill half{Engine::FillMethod::Horizontal, 0.25f};
    art.Draw(*list, "bar_fill", {0, 0}, {100, 20}, glm::vec4(1.0f), &half);
    bool clippedToAQuarter = false;
    for (const ImDrawCmd& command : list->CmdBuffer) {
        // Commands without elements are skipped, because a clip rectangle that was pushed but
        // never drawn under proves nothing.
        if (command.ElemCount > 0 && command.ClipRect.z == 25.0f) clippedToAQuarter = true;
    }
    EXPECT_TRUE(clippedToAQuarter);
    const int before = list->VtxBuffer.Size;
    const Frontend::ImageFill empty{Engine::FillMethod::Vertical, 0.0f};
    art.Draw(*list, "bar_fill", {0, 0}, {100, 20}, glm::vec4(1.0f), &empty);
    // With a share of zero not even a clipped-away shape may be added, so the vertex count stays
    // exactly the same.
    EXPECT_EQ(list->VtxBuffer.Size, before);
}

// Each icon of the shipped atlas in a cell of its own, its top left corner telling it apart.
Frontend::IconSet FakeIcons() {
    Frontend::IconSet icons;
    // Any value that differs from the font texture's id will do: it is only compared, as nothing
    // here is sent to a renderer.
    icons.texture = reinterpret_cast<ImTextureID>(std::intptr_t{7});
    float at = 0.0f;
    for (const char* name :
         {"infantry",     "archer",  "tanker",    "cannon", "hammer",   "sniper",  "mystery",
          "headquarters", "barrack", "gold_mine", "gold",   "sword",    "shield",  "heart",
          "lock",         "clock",   "gift",      "hand",   "settings", "upgrade", "power_up"}) {
        // Cells are 0.01 wide and start 0.03125 apart, so they never overlap, and the 21st starts
        // at 0.625. The step is 1/32, which a float holds exactly, so the corners can later be
        // compared for equality.
        icons.cells[name] = {{at, 0.0f}, {at + 0.01f, 1.0f}};
        at += 0.03125f;
    }
    return icons;
}

TEST_F(SpriteArtTest, WithIconsPicturesShowTheirIconsAndNoLetters) {
    const Frontend::IconSet icons = FakeIcons();
    Frontend::SpriteArt art(fonts);
    art.Draw(*list, "archer_portrait", {10, 10}, {90, 90}, glm::vec4(1.0f));
    // Shows that DrewGlyphs does notice a letter; otherwise the checks for no letters below could
    // pass without meaning anything.
    EXPECT_TRUE(DrewGlyphs()) << "without icons a portrait shows its letter";
    art.UseIcons(&icons);
    const struct {
        const char* sprite;
        std::vector<const char*> icons;  // the picture's, then its badge's
    } cases[] = {
        {"archer_portrait", {"archer"}},
        {"tanker_portrait_elite", {"tanker"}},
        {"unit_sniper", {"sniper"}},
        {"unit_mystery", {"mystery"}},
        {"cannon_upgrade", {"cannon", "upgrade"}},
        {"hammer_power_up", {"hammer", "power_up"}},
        {"barrack_infantry", {"barrack", "infantry"}},
        {"building_main", {"headquarters"}},
        {"building_goldmine", {"gold_mine"}},
        {"gold", {"gold"}},
        {"lock", {"lock"}},
    };
    for (const auto& c : cases) {
        // Coordinates left by the previous picture would count as icons of this one.
        Clear();
        art.Draw(*list, c.sprite, {10, 10}, {90, 90}, glm::vec4(1.0f));
        const auto drawn = UvsFrom(icons.texture);
        std::set<std::string> shown;
        for (const auto& [name, cell] : icons.cells) {
            // An icon counts as shown when the top left corner of its cell was among the
            // coordinates drawn from the icon texture.
            if (drawn.contains({cell.uv0.x, cell.uv0.y})) shown.insert(name);
        }
        // Comparing whole sets catches an unwanted extra icon as well as a missing one.
        EXPECT_EQ(shown, std::set<std::string>(c.icons.begin(), c.icons.end())) << c.sprite;
        EXPECT_FALSE(DrewGlyphs()) << c.sprite;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(IconIndexTest, CellsRunInReadingOrderAndBrokenIndexesAreRefused) {
    std::string error;
    const auto set = Frontend::ParseIconIndex(
        R"({"cell": 10, "columns": 2, "icons": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})", 20,
        40, error);
    ASSERT_TRUE(set) << error;
    ASSERT_NE(set->Find("b"), nullptr);
    ASSERT_NE(set->Find("c"), nullptr);
    EXPECT_EQ(set->Find("d"), nullptr);
    // The image is 20 by 40 with cells of 10, two to a row. Icon 1, "b", is in column 1 of row 0:
    // u from 10/20 to 20/20, v from 0 to 10/40. Icon 2, "c", wraps to column 0 of row 1, so its v
    // starts at 0.25.
    const Frontend::IconCell b = *set->Find("b"), c = *set->Find("c");
    EXPECT_FLOAT_EQ(b.uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(b.uv0.y, 0.0f);
    EXPECT_FLOAT_EQ(b.uv1.x, 1.0f);
    EXPECT_FLOAT_EQ(b.uv1.y, 0.25f);
    EXPECT_FLOAT_EQ(c.uv0.x, 0.0f);
    EXPECT_FLOAT_EQ(c.uv0.y, 0.25f);

    // Each index is read against a 10 by 10 image. In the last one, "a" fills the whole image, so
    // "b" would start at y 10, just below its edge.
    const struct {
        const char* json;
        const char* error;
    } broken[] = {
        {"not json", "the index needs \"cell\", \"columns\" and \"icons\""},
        {R"({"cell": 10, "icons": []})", "the index needs \"cell\", \"columns\" and \"icons\""},
        {R"({"cell": 0, "columns": 2, "icons": []})",
         "the cell size and column count must be positive"},
        {R"({"cell": 10, "columns": 2, "icons": [{"source": "x"}]})", "icon 0 has no \"name\""},
        {R"({"cell": 10, "columns": 1, "icons": [{"name": "a"}, {"name": "b"}]})",
         "icon \"b\" lies outside the image"},
    };
    for (const auto& c : broken) {
        std::string why;
        EXPECT_FALSE(Frontend::ParseIconIndex(c.json, 10, 10, why)) << c.json;
        EXPECT_EQ(why, c.error) << c.json;
    }
}

TEST(IconIndexTest, TheShippedAtlasDrawsEveryIconThePicturesName) {
    std::string error;
    const auto atlas = Frontend::ReadIconAtlas(Engine::DefaultContentDir(), error);
    ASSERT_TRUE(atlas) << error;
    // No font is loaded, since this test only asks whether names are known and draws nothing.
    const Frontend::Fonts fonts;
    const Frontend::SpriteArt art(fonts);
    for (const auto& [name, look] : Frontend::InterfaceIconLooks()) {
        EXPECT_TRUE(art.Has(name)) << name;
        // A badge is optional, but one that is named must itself be a picture the art knows.
        EXPECT_TRUE(look.badge.empty() || art.Has(look.badge)) << name;
        const Frontend::IconCell* cell = atlas->icons.Find(look.icon);
        ASSERT_NE(cell, nullptr) << look.icon;
        // a drawn cell: a good share of it covered, and a white inside within the dark rim
        const int x0 = static_cast<int>(cell->uv0.x * static_cast<float>(atlas->width) + 0.5f);
        // Texture coordinates are turned back into pixels by rounding: adding 0.5 before the cut
        // keeps an edge that comes out as 127.9999 at 128 and not 127.
        const int y0 = static_cast<int>(cell->uv0.y * static_cast<float>(atlas->height) + 0.5f);
        const int x1 = static_cast<int>(cell->uv1.x * static_cast<float>(atlas->width) + 0.5f);
        const int y1 = static_cast<int>(cell->uv1.y * static_cast<float>(atlas->height) + 0.5f);
        int covered = 0, white = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Pixels are stored row by row with four bytes each, and alpha is the fourth.
                const unsigned char* p =
                    &atlas->rgba[(static_cast<size_t>(y) * static_cast<size_t>(atlas->width) +
                                  static_cast<size_t>(x)) *
                                 4];
                if (p[3] > 200) ++covered;
                if (p[3] > 200 && p[0] > 200) ++white;
            }
        }
        // The limits are shares of the cell, so they hold for any cell size: 64 by 64 has 4096
        // pixels and needs more than 409 covered and more than 204 white.
        const int area = (x1 - x0) * (y1 - y0);
        EXPECT_GT(covered, area / 10) << look.icon;
        EXPECT_GT(white, area / 20) << look.icon;
        // Each white pixel is also counted as covered, so the two are equal only when no darker
        // pixel is left to form a rim.
        EXPECT_LT(white, covered) << look.icon << ": no rim";
    }
}

}  // namespace
