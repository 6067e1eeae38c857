/*
 * Builds small trees of rectangles, lays them out or scrolls them, and compares the resulting
 * edges in root space. The layout tests set up a LayoutGroup with its children, call Rebuild and
 * then read positions through RectInRoot, so nothing is measured before the rebuild. They cover
 * stacking, fitting to content, scaled and flexible children, and grids. The scroll tests reuse
 * the same helpers for a view with taller content, and check that its position stays between the
 * top and bottom limits.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/scene_fixture.h"

namespace {

class LayoutTest : public Testing::SceneTest {
protected:
    // Returns the new component itself, so a test can go on to change its pivot or anchors before
    // the layout runs.
    Engine::RectTransform& Rect(Engine::GameObject& object, glm::vec2 size) {
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.sizeDelta = size;
        return rect;
    }
    Engine::RectTransform& Item(Engine::GameObject& parent, glm::vec2 size) {
        return Rect(Make("item", &parent), size);
    }
};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    auto& list = Make("list");
    auto& listRect = Rect(list, {300, 50});
    listRect.pivot = {0.5f, 1.0f};
    auto& group = list.AddComponent<Engine::LayoutGroup>();
    // The checks below fix the order of the last two values: 20 is the top padding and 30 the
    // bottom.
    group.padding = {10, 10, 20, 30};
    group.spacing = 5;
    group.fitContent = true;
    auto& first = Item(list, {100, 40});
    // Neither this inactive child nor the ignored one below may take up room; each would add its
    // 70 plus a spacing of 5 to the height.
    Item(list, {100, 70}).GetGameObject().SetActive(false);
    auto& ignored = Item(list, {100, 70});
    ignored.GetGameObject().AddComponent<Engine::LayoutElement>().ignoreLayout = true;
    auto& last = Item(list, {200, 60});
    // The preferred height of 80 wins over the rectangle's own 60, so the list comes to 20 + 40 +
    // 5 + 80 + 30 = 175.
    last.GetGameObject().AddComponent<Engine::LayoutElement>().preferredSize = {-1, 80};

    group.Rebuild();

    EXPECT_FLOAT_EQ(listRect.RectSize().y, 20 + 40 + 5 + 80 + 30);
    const Engine::Rect2 top = Engine::RectInRoot(first);
    const Engine::Rect2 bottom = Engine::RectInRoot(last);
    const Engine::Rect2 whole = Engine::RectInRoot(listRect);
    EXPECT_FLOAT_EQ(whole.max.y - top.max.y, 20);
    EXPECT_FLOAT_EQ(top.min.y - bottom.max.y, 5);
    EXPECT_FLOAT_EQ(bottom.Size().y, 80);
    EXPECT_FLOAT_EQ(top.Center().x, whole.Center().x);  // centred across
    EXPECT_FLOAT_EQ(whole.max.y, 0.0f);                 // grew downwards from its top pivot
}

TEST_F(LayoutTest, ARowMakesRoomForAScaledChild) {
    auto& row = Make("row");
    auto& rowRect = Rect(row, {0, 200});
    // With the pivot on the left edge, the row widens to the right as its content grows.
    rowRect.pivot = {0.0f, 0.5f};
    auto& group = row.AddComponent<Engine::LayoutGroup>();
    group.axis = Engine::LayoutAxis::Horizontal;
    group.padding.left = 10;
    group.fitContent = true;
    auto& first = Item(row, {100, 100});
    auto& grown = Item(row, {100, 100});
    auto& last = Item(row, {100, 100});
    // The second pass lays out a row that has already been fitted once, so its width must be
    // worked out afresh: 310 at scale 1, then 360 at 1.5.
    for (const float scale : {1.0f, 1.5f}) {
        grown.GetTransform().SetLocalScale({scale, scale, 1.0f});
        group.Rebuild();
        const Engine::Rect2 a = Engine::RectInRoot(first);
        const Engine::Rect2 b = Engine::RectInRoot(grown);
        const Engine::Rect2 c = Engine::RectInRoot(last);
        EXPECT_FLOAT_EQ(rowRect.RectSize().x, 10 + 200 + 100 * scale) << scale;
        EXPECT_FLOAT_EQ(b.Size().x, 100 * scale) << scale;
        EXPECT_FLOAT_EQ(b.min.x, a.max.x) << "the grown card touches its left neighbour";
        EXPECT_FLOAT_EQ(c.min.x, b.max.x) << "and pushes the right one aside";
        // Scale counts towards the room taken but is not written into sizeDelta; otherwise
        // repeated rebuilds would enlarge the child again and again.
        EXPECT_FLOAT_EQ(grown.sizeDelta.x, 100) << "its own size stays";
        EXPECT_FLOAT_EQ(b.Center().y, a.Center().y) << "centred across";
    }
}

// A screen over a strip: the flexible child takes what the strip leaves, and both span the width.
TEST_F(LayoutTest, AFlexibleChildTakesTheRoomTheOthersLeave) {
    auto& column = Make("column");
    auto& columnRect = Rect(column, {600, 1000});
    auto& group = column.AddComponent<Engine::LayoutGroup>();
    group.stretchAcross = true;
    auto& content = Item(column, {10, 10});
    content.GetGameObject().AddComponent<Engine::LayoutElement>().flexible = true;
    auto& strip = Item(column, {10, 10});
    auto& stripElement = strip.GetGameObject().AddComponent<Engine::LayoutElement>();
    // The column stays 1000 high, so the content gets 900, then 750. At 1200 the strip alone is
    // too tall: the content shrinks to 0 rather than going negative, and the strip keeps its
    // height and runs 200 past the bottom.
    for (const float height : {100.0f, 250.0f, 1200.0f}) {
        stripElement.preferredSize.y = height;
        group.Rebuild();
        const Engine::Rect2 whole = Engine::RectInRoot(columnRect);
        const Engine::Rect2 top = Engine::RectInRoot(content);
        const Engine::Rect2 bottom = Engine::RectInRoot(strip);
        EXPECT_FLOAT_EQ(top.Size().y, std::max(0.0f, 1000 - height)) << height;
        EXPECT_FLOAT_EQ(top.max.y, whole.max.y) << height;
        EXPECT_FLOAT_EQ(bottom.max.y, top.min.y) << "the strip starts where the content ends";
        EXPECT_FLOAT_EQ(bottom.Size().y, height);
        EXPECT_FLOAT_EQ(top.Size().x, 600) << "stretched across";
        EXPECT_FLOAT_EQ(bottom.Size().x, 600);
    }
}

TEST_F(LayoutTest, GridFillsRowsOfFixedCells) {
    auto& grid = Make("grid");
    Rect(grid, {340, 100});
    auto& group = grid.AddComponent<Engine::LayoutGroup>();
    group.axis = Engine::LayoutAxis::Grid;
    // Cells take this size whatever their own rectangles say; the items below are only 10 by 10.
    group.cellSize = {100, 50};
    group.spacing = 20;
    group.centerChildren = false;
    group.fitContent = true;
    std::vector<Engine::RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(&Item(grid, {10, 10}));

    group.Rebuild();

    // (340 + 20) / (100 + 20) = 3 cells a row
    EXPECT_FLOAT_EQ(grid.GetComponent<Engine::RectTransform>()->RectSize().y, 50 + 20 + 50);
    const Engine::Rect2 a = Engine::RectInRoot(*cells[0]);
    const Engine::Rect2 c = Engine::RectInRoot(*cells[2]);
    const Engine::Rect2 d = Engine::RectInRoot(*cells[3]);
    // The third cell is two columns along, 2 * (100 + 20) = 240. The fourth wraps to the first
    // column, one spacing of 20 below.
    EXPECT_FLOAT_EQ(c.min.x - a.min.x, 240);
    EXPECT_FLOAT_EQ(d.min.x, a.min.x);
    EXPECT_FLOAT_EQ(a.min.y - d.max.y, 20);
    EXPECT_EQ(d.Size(), glm::vec2(100, 50));
}

class ScrollTest : public LayoutTest {
protected:
    // The view is 300 high and centred on the root's origin, so its edges lie at 150 and -150. The
    // content is 1000 high, which leaves 1000 - 300 = 700 to scroll.
    ScrollTest() {
        auto& view = Make("view");
        Rect(view, {400, 300});
        scroll = &view.AddComponent<Engine::ScrollRect>();
        content = &Item(view, {400, 1000});
        // Anchors and pivot all sit at the top middle, so with no offset the content's top edge
        // meets the view's, and scrolling down shows as a rise of that edge.
        content->anchorMin = {0.5f, 1.0f};
        content->anchorMax = {0.5f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        scroll->content = content;
    }
    float ContentTop() const { return Engine::RectInRoot(*content).max.y; }
    // Both pointers are set in the constructor and refer to components held by the scene's
    // objects; the fixture does not delete them.
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ScrollTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(ContentTop(), 150.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(Engine::RectInRoot(*content).min.y, -150.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    // Halfway through the 700 of travel, the content has risen by 350.
    EXPECT_FLOAT_EQ(ContentTop(), 150.0f + 350.0f);
}

TEST_F(ScrollTest, WheelAndDragStayWithinTheContent) {
    // Two units of wheel move the content by 120, so one unit is worth 60.
    scroll->Scroll(-2.0f);  // down: the content rises
    EXPECT_FLOAT_EQ(ContentTop(), 150.0f + 120.0f);
    // Far more than the 700 available, so the drag stops where the bottom edges meet; the large
    // wheel turn after it stops at the top in the same way.
    scroll->Drag({0.0f, 5000.0f});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    scroll->Scroll(100.0f);
    EXPECT_FLOAT_EQ(ContentTop(), 150.0f);
    // Here the travel would be 200 - 300, below zero. The content stays pinned to the top and the
    // position reads as 1.
    content->sizeDelta = {400, 200};  // shorter than the view: nothing to scroll
    scroll->Drag({0.0f, 50.0f});
    EXPECT_FLOAT_EQ(ContentTop(), 150.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

}  // namespace
