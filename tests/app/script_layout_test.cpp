/*
 * Builds small interface trees by hand and compares what CheckInterfaceLayout reports on them with
 * exact expected lists. The fixture makes one canvas, its helpers place boxes, buttons and labels
 * at known pixel positions, and Checked reduces a report to pairs of path and fault. One test
 * settles which elements are listed and with which fault, with a banner and without; the other
 * fixes the printed text. Expected entries stand in the order the objects are made, so moving a
 * line of the set-up moves its entry.
 */
#include "app/script_layout.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/scene_fixture.h"

namespace {

// A 1080 x 1920 canvas on a screen of the same size, so canvas units are pixels.
class LayoutCheckTest : public Testing::SceneTest {
protected:
    LayoutCheckTest() {
        // Report paths start below this object: a box made on the canvas is "Panel", not
        // "UI/Panel".
        canvas = &Make("UI");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
    }
    // A box anchored at the lower left, its lower-left corner at (x, y).
    Engine::GameObject& Box(std::string_view name, glm::vec2 at, glm::vec2 size,
                            Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = Make(name, parent ? parent : canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // With anchors and pivot at zero a position counts from the parent's lower-left corner, so
        // positions add up: "Ok" at (100, 20) in the panel at (100, 300) lands at (200, 320).
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.SetAnchoredPosition(at);
        rect.sizeDelta = size;
        return object;
    }
    Engine::GameObject& Button(std::string_view name, glm::vec2 at, glm::vec2 size,
                               Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = Box(name, at, size, parent);
        object.AddComponent<Engine::Button>();
        return object;
    }
    Engine::GameObject& Text(std::string_view name, glm::vec2 at, glm::vec2 size,
                             Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = Box(name, at, size, parent);
        object.AddComponent<Engine::Label>().text = "words";
        return object;
    }
    // An empty fault string means the element was checked and passed; an element that was not
    // listed at all has no pair.
    std::vector<std::pair<std::string, std::string>> Checked(float banner) {
        std::vector<std::pair<std::string, std::string>> checked;
        for (const LayoutElement& e : CheckInterfaceLayout(scene, {1080, 1920}, banner).elements)
            checked.emplace_back(e.path, e.fault);
        return checked;
    }

    Engine::GameObject* canvas = nullptr;
};

TEST_F(LayoutCheckTest, FindsWhatLeavesTheScreenOrMeetsTheBannerAndOnlyWhatThePlayerSees) {
    Engine::GameObject& backdrop = Box("Backdrop", {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero sizeDelta make the rectangle fill the canvas.
    auto& stretched = *backdrop.GetComponent<Engine::RectTransform>();
    stretched.anchorMin = {0.0f, 0.0f};
    stretched.anchorMax = {1.0f, 1.0f};
    backdrop.AddComponent<Engine::Image>();  // covers the banner too, as a dimmed backdrop does
    // The panel spans x 100 to 980 and y 300 to 1500. Title therefore starts at x -40, and Close
    // ends at y 1980, above the screen's 1920.
    Engine::GameObject& panel = Box("Panel", {100, 300}, {880, 1200});
    panel.AddComponent<Engine::Image>();
    Button("Ok", {100, 20}, {300, 120}, &panel);
    Text("Title", {-140, 1100}, {500, 80}, &panel);    // sticks out at the left
    Button("Close", {800, 1560}, {120, 120}, &panel);  // and at the top
    Button("Next", {390, 100}, {300, 150});            // low: in a 150 px banner
    // Neither an empty label, an inactive button nor a button under a group of alpha 0 may be
    // listed. The two buttons lie at x -500, so counting them would also add a fault.
    Text("Empty", {0, 0}, {100, 100}).GetComponent<Engine::Label>()->text.clear();
    Button("Hidden", {-500, 0}, {100, 100}).SetActive(false);
    Engine::GameObject& faded = Box("Faded", {0, 0}, {10, 10});
    faded.AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
    Button("InFaded", {-500, 0}, {100, 100}, &faded);
    Engine::GameObject& view = Box("List", {100, 400}, {600, 600});
    // The content's bottom is at 400 - 900 = -500, so Far spans y -500 to -400, below both the
    // viewport and the screen.
    Engine::GameObject& content = Box("Content", {0, -900}, {600, 2000}, &view);
    Text("Far", {0, 0}, {600, 100}, &content);  // scrolled out of the viewport: fine
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.content = content.GetComponent<Engine::RectTransform>();
    scroll.viewport = view.GetComponent<Engine::RectTransform>();

    using Checks = std::vector<std::pair<std::string, std::string>>;
    const Checks withBanner = {{"Panel", ""},
                               {"Panel/Ok", ""},
                               {"Panel/Title", "off screen"},
                               {"Panel/Close", "off screen"},
                               {"Next", "meets the banner"},
                               {"List", ""}};
    // Next spans y 100 to 250, so it overlaps a banner that reaches up to 150.
    EXPECT_EQ(Checked(150.0f), withBanner);
    const Checks noBanner = {{"Panel", ""},
                             {"Panel/Ok", ""},
                             {"Panel/Title", "off screen"},
                             {"Panel/Close", "off screen"},
                             {"Next", ""},
                             {"List", ""}};
    EXPECT_EQ(Checked(0.0f), noBanner);
}

TEST_F(LayoutCheckTest, TheReportPrintsEveryRectangleItChecked) {
    Button("Next", {390, 100}, {300, 150});
    const LayoutReport report = CheckInterfaceLayout(scene, {1080, 1920}, 160.0f);
    EXPECT_EQ(report.Faults(), 1);
    // The brackets hold left, bottom, right and top: 390 + 300 = 690 and 100 + 150 = 250.
    EXPECT_EQ(report.Text(),
              "layout 1080x1920, banner 160 px: 1 elements, 1 faults\n"
              "  button Next [390 100 690 250] meets the banner\n");
}

}  // namespace
