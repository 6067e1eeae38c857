/*
 * Checks how marked-up text is split into runs that carry their own colour, weight, size or
 * sprite. One group reads the parsed runs, another the plain text left after stripping, and the
 * last the hex colour parser.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace {

TEST(RichText, ColourTagsColourTheirRunsAndNest) {
    const auto runs = Engine::ParseRichText("a<color=#33ff03>b<b>c</b></color>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, "b");
    ASSERT_TRUE(runs[1].color.has_value());
    EXPECT_NEAR(runs[1].color->y, 1.0f, 1e-6);
    // 0x33 is 51, so red is 51 / 255 = 0.2, while the green byte ff gives exactly 1.
    EXPECT_NEAR(runs[1].color->x, 0x33 / 255.0f, 1e-6);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(runs[2].color.has_value());
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FALSE(runs[3].color.has_value());
    EXPECT_FALSE(runs[3].bold);
}

TEST(RichText, SpriteTagsBecomeInlineSprites) {
    // The name may be quoted or bare, and may follow the tag directly or sit in a name attribute;
    // all three forms give the same run.
    const std::pair<const char*, const char*> cases[] = {
        {"+5<sprite=\"coin\" index=0>", "coin"},
        {"+5<sprite=gold>", "gold"},
        {"+5<sprite name=\"gold\">", "gold"},
    };
    for (auto [text, sprite] : cases) {
        const auto runs = Engine::ParseRichText(text);
        ASSERT_EQ(runs.size(), 2u) << text;
        EXPECT_EQ(runs[0].text, "+5") << text;
        EXPECT_EQ(runs[1].sprite, sprite) << text;
        EXPECT_TRUE(runs[1].text.empty()) << text;
    }
}

TEST(RichText, UnknownOrBrokenTagsStayLiteral) {
    // A tag that cannot be read keeps its characters, while a known one vanishes or, for a break,
    // turns into a newline. A sprite adds nothing to the plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"a<i>b", "a<i>b"},
        {"a<color=#12>b", "a<color=#12>b"},
        {"1 < 2", "1 < 2"},
        {"x</color>y", "xy"},  // an unmatched closing tag is dropped
        {"<size=50%>half</size>", "half"},
        {"one<br>two", "one\ntwo"},
        {"<color=#ffffff>9</color><sprite=\"gold\" index=0>", "9"},
    };
    for (auto [text, plain] : cases) EXPECT_EQ(Engine::StripRichText(text), plain) << text;
}

TEST(RichText, SizeTagsScaleOrSet) {
    // A percentage sets the scale and a bare number the absolute size, and closing both brings
    // back scale 1 with no size.
    const auto runs = Engine::ParseRichText("<size=50%>a<size=20>b</size></size>c");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0].sizeScale, 0.5f);
    EXPECT_FALSE(runs[0].size.has_value());
    EXPECT_EQ(runs[1].size, 20.0f);
    EXPECT_FLOAT_EQ(runs[2].sizeScale, 1.0f);
    EXPECT_FALSE(runs[2].size.has_value());
}

TEST(RichText, HexColoursWithAndWithoutAlpha) {
    EXPECT_EQ(Engine::ParseHexColor("#ff000080")->w, 128 / 255.0f);
    EXPECT_EQ(Engine::ParseHexColor("#00ff00")->w, 1.0f);
    EXPECT_FALSE(Engine::ParseHexColor("ff0000").has_value());
    EXPECT_FALSE(Engine::ParseHexColor("#gg0000").has_value());
}

}  // namespace
