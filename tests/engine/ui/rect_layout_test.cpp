/*
 * Checks the arithmetic that turns interface units into screen pixels. Two tests ask a bare
 * CanvasScaler for its factor; the fixture tests hang elements below a root canvas and compare the
 * rectangles that ScreenRect gives with ones worked out by hand. In those, UpdateInterfaceLayout
 * comes first, since it gives the canvas the window size and so its scale; elements added
 * afterwards are measured without a second pass. The group test needs no layout, as it reads only
 * state inherited from parents.
 */
#include "engine/ui/rect_layout.h"

#include <utility>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/scene_fixture.h"

namespace {

class RectLayoutTest : public Testing::SceneTest {
protected:
    RectLayoutTest() {
        auto& root = Make("Canvas");
        root.AddComponent<Engine::RectTransform>();
        canvas = &root.AddComponent<Engine::Canvas>();
        root.AddComponent<Engine::CanvasScaler>();
        canvasObject = &root;
    }
    // The size goes into sizeDelta, so it is the element's own size only where both anchors
    // coincide. With the anchors apart it is added to the stretched span, and a negative value
    // leaves a margin.
    Engine::RectTransform& Child(Engine::GameObject& parent, glm::vec2 anchorMin,
                                 glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                                 glm::vec2 size) {
        auto& object = Make("child", &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.SetAnchoredPosition(position);
        rect.sizeDelta = size;
        return rect;
    }
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* canvasObject = nullptr;
};

TEST(CanvasScaler, MatchesWidthAndHeightOnALogScale) {
    Engine::CanvasScaler scaler;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({1080, 1920}), 1.0f);
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 1920}), 0.5f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 1920}), 1.0f);
    scaler.matchWidthOrHeight = 0.5f;
    // The width asks for 540/1080 = 0.5 and the height for 1920/1920 = 1. Halfway between their
    // logarithms, -1 and 0 in base 2, is -0.5, and 2^-0.5 is 0.7071; a plain average would give
    // 0.75.
    EXPECT_NEAR(scaler.ScaleFactor({540, 1920}), 0.70710678f, 1e-5);
}

// Expanded, the reference fits whole: a landscape window is limited by its height, a tall
// phone by its width.
TEST(CanvasScaler, ExpandFitsTheWholeReference) {
    Engine::CanvasScaler scaler;
    scaler.screenMatchMode = Engine::ScreenMatchMode::Expand;
    const std::pair<glm::vec2, float> cases[] = {{{1080, 1920}, 1.0f},
                                                 {{1280, 720}, 0.375f},
                                                 {{800, 800}, 800.0f / 1920.0f},
                                                 {{1080, 2400}, 1.0f},
                                                 {{360, 640}, 1.0f / 3.0f}};
    for (const auto& [screen, want] : cases) {
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(screen), want) << screen.x << "x" << screen.y;
        // Dividing by the factor gives the canvas size in units: 1280x720 at 0.375 is about
        // 3413x1920, so neither side falls below the reference. The 0.01 absorbs float rounding.
        const glm::vec2 units = screen / scaler.ScaleFactor(screen);
        EXPECT_GE(units.x, 1080.0f - 0.01f);
        EXPECT_GE(units.y, 1920.0f - 0.01f);
    }
}

TEST_F(RectLayoutTest, FittedCanvasPlacesAnchoredCornersOnScreen) {
    Engine::UpdateInterfaceLayout(scene, {540, 960});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // a 200 x 100 box in the top-right corner, 20 units in from both edges
    auto& corner = Child(*canvasObject, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    // At scale 0.5 the 20-unit inset is 10 pixels and the box is 100x50, so it spans x 430 to 530
    // and y 900 to 950, with y growing upwards.
    const Engine::Rect2 screen = Engine::ScreenRect(corner);
    EXPECT_FLOAT_EQ(screen.max.x, 540 - 10);
    EXPECT_FLOAT_EQ(screen.max.y, 960 - 10);
    EXPECT_FLOAT_EQ(screen.min.x, 540 - 110);
    EXPECT_FLOAT_EQ(screen.min.y, 960 - 60);
}

TEST_F(RectLayoutTest, StretchedAnchorsFollowTheParentAndScalesCompose) {
    Engine::UpdateInterfaceLayout(scene, {1080, 1920});
    auto& panel =
        Child(*canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // fills the panel less a 10-unit margin
    auto& fill = Child(panel.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // The fill is 400 - 20 = 380 units wide, and the panel's local scale of 0.5 halves that to 190
    // pixels because the canvas scale is 1.
    const Engine::Rect2 screen = Engine::ScreenRect(fill);
    EXPECT_FLOAT_EQ(screen.Size().x, 190.0f);
    EXPECT_FLOAT_EQ(screen.Center().x, 540.0f);
    EXPECT_FLOAT_EQ(screen.Center().y, 960.0f);
    EXPECT_FLOAT_EQ(Engine::ScreenPixelsPerUnit(fill), 0.5f);
}

TEST_F(RectLayoutTest, AnElementTurnedAboutItsYAxisIsDrawnSquashedAcross) {
    Engine::UpdateInterfaceLayout(scene, {1080, 1920});
    // A turn about y multiplies the width by |cos|: 200 * 0.5 = 100 at both 60 and 120 degrees, so
    // a face turned away keeps a positive size. A turn about z changes neither side, which shows
    // that the size is measured along the element's own axes and not as an upright bounding box.
    const struct {
        glm::vec3 euler;
        float width, height;
    } cases[] = {
        {{0, 0, 0}, 200, 100},   {{0, 60, 0}, 100, 100}, {{0, 90, 0}, 0, 100},
        {{0, 120, 0}, 100, 100}, {{60, 0, 0}, 200, 50},  {{0, 0, 60}, 200, 100},
    };
    for (const auto& c : cases) {
        auto& card =
            Child(*canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        card.GetTransform().SetLocalRotation(glm::quat(glm::radians(c.euler)));
        // The face fills the card and has no rotation of its own, so the squash must come from its
        // parent.
        auto& face = Child(card.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        const Engine::Rect2 screen = Engine::ScreenRect(face);
        EXPECT_NEAR(screen.Size().x, c.width, 1e-3f) << c.euler.x << " " << c.euler.y;
        EXPECT_NEAR(screen.Size().y, c.height, 1e-3f) << c.euler.x << " " << c.euler.y;
        EXPECT_NEAR(screen.Center().x, 540.0f, 1e-3f) << "turns about its pivot";
    }
}

TEST_F(RectLayoutTest, CanvasGroupsMultiplyAlphaAndAnyOpenOneLetsThePointerThrough) {
    auto& outer = Make("outer", canvasObject);
    auto& inner = Make("inner", &outer);
    auto& outerGroup = outer.AddComponent<Engine::CanvasGroup>();
    auto& innerGroup = inner.AddComponent<Engine::CanvasGroup>();
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.5f;
    EXPECT_FLOAT_EQ(Engine::EffectiveGroupState(inner).alpha, 0.25f);
    EXPECT_TRUE(Engine::EffectiveGroupState(inner).blocksRaycasts);
    outerGroup.blocksRaycasts = false;
    outerGroup.interactable = false;
    // The inner group still blocks by itself; the open outer one decides. The canvas object above
    // both stays unaffected, as state passes down from parents and not up from children.
    EXPECT_FALSE(Engine::EffectiveGroupState(inner).blocksRaycasts);
    EXPECT_FALSE(Engine::EffectiveGroupState(inner).interactable);
    EXPECT_TRUE(Engine::EffectiveGroupState(*canvasObject).blocksRaycasts);
}

}  // namespace
