/*
 * Drives pointer picking through simulated frames and checks which colliders and buttons hear of
 * presses, releases, clicks, hovering and drags. The fixture sets up one camera and one canvas; a
 * test adds colliders and buttons, then moves the pointer with Frame or Tap. Most handlers write
 * to a shared journal of strings, so one comparison proves both the order of the events and that
 * no other journal entry was made. Layout is updated before the frame is routed, so picking works
 * on current rectangles.
 */
#include "engine/picking.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/scene_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Writes its tag with .down or .up to the journal, which it holds by reference, so the journal
// must outlive the events.
class PointerProbe : public Engine::Behaviour {
public:
    PointerProbe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnPointerDown() override { journal_.push_back(tag_ + ".down"); }
    void OnPointerUp() override { journal_.push_back(tag_ + ".up"); }

private:
    Journal& journal_;
    std::string tag_;
};

// A 1080 x 1920 screen; the camera sees 10 world units top to bottom, so one unit is 192 px and
// the world origin is the screen's centre.
class PickingTest : public Testing::SceneTest {
protected:
    PickingTest() {
        auto& eye = Make("camera");
        // The camera looks along +z from 10 units away, so a smaller z is nearer to it.
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<Engine::Camera>().SetPixelSize(1080, 1920);
        canvasObject = &Make("canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
    }

    void Collider(const char* tag, glm::vec3 position) {
        auto& object = Make(tag);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>();
        object.AddComponent<PointerProbe>(journal, tag);
    }
    // Without a parent the button goes on the canvas. Its onClick writes the same "click" for each
    // button, so tests with several buttons add a second listener to tell them apart.
    Engine::Button& ButtonAt(glm::vec2 canvasCentre, glm::vec2 size,
                             Engine::GameObject* parent = nullptr) {
        auto& object = Make("button", parent ? parent : canvasObject);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchoredPosition(canvasCentre);
        rect.sizeDelta = size;
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        button.onClick.AddListener([this] { journal.push_back("click"); });
        return button;
    }
    // One frame: the pointer at `screen`, the left button as given.
    void Frame(glm::vec2 screen, bool held) {
        Engine::Input& input = scene.GetInput();
        input.SetMousePosition(screen);
        // held is a level, not a change: passing true in two frames running keeps one press going
        // instead of starting another.
        if (held)
            input.PressMouse(Engine::MouseButton::Left);
        else
            input.ReleaseMouse(Engine::MouseButton::Left);
        Engine::UpdateInterfaceLayout(scene, {1080, 1920});
        RoutedFrame(picking);
    }
    void Tap(glm::vec2 screen) {
        Frame(screen, true);
        Frame(screen, false);
    }

    Journal journal;
    Engine::Picking picking;
    Engine::GameObject* canvasObject = nullptr;
    const glm::vec2 centre{540, 960};
};

TEST_F(PickingTest, PressAndReleaseReachTheNearestColliderOnly) {
    Collider("far", {0, 0, 5});
    Collider("near", {0, 0, 0});
    // 3 units right is 576 px, which puts its centre at x = 1116, past the right edge at 1080.
    Collider("aside", {3, 0, 0});
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"near.down", "near.up"}));
}

// A press or release handler that starts a timer must count from the frame it runs in.
class PointerClock : public Engine::Behaviour {
public:
    void OnPointerDown() override { downAt = GetTime().GameTime(); }
    void OnPointerUp() override { upAt = GetTime().GameTime(); }
    // -1 marks a handler that has not run.
    double downAt = -1.0;
    double upAt = -1.0;
};

TEST_F(PickingTest, HandlersSeeTheTimeOfTheFrameTheyRunIn) {
    auto& object = Make("timed");
    object.AddComponent<Engine::BoxCollider>();
    auto& probe = object.AddComponent<PointerClock>();
    // Moves the clock on from its start, so that a time left over from an earlier frame would
    // show.
    RunFrames(3);
    Frame(centre, true);
    EXPECT_EQ(probe.downAt, scene.GetTime().GameTime());
    Frame(centre, false);
    EXPECT_EQ(probe.upAt, scene.GetTime().GameTime());
}

TEST_F(PickingTest, ReleaseGoesToThePressedColliderWhereverThePointerIs) {
    Collider("a", {0, 0, 0});
    Collider("b", {2, 0, 0});
    Frame(centre, true);
    // Two units right is 384 px, which is exactly over b; the button is still held, so a keeps the
    // press.
    Frame(centre + glm::vec2(2 * 192, 0), true);
    Frame(centre + glm::vec2(2 * 192, 0), false);
    EXPECT_EQ(journal, (Journal{"a.down", "a.up"}));
}

TEST_F(PickingTest, TheInterfaceTakesThePointerBeforeColliders) {
    Collider("box", {0, 0, 0});
    ButtonAt({0, 0}, {200, 200});
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"click"}));
    EXPECT_TRUE(picking.PointerOverInterface());
    EXPECT_EQ(picking.ClickCount(), 1u);
}

TEST_F(PickingTest, AGroupThatStopsBlockingLetsThePointerThroughToTheWorld) {
    Collider("box", {0, 0, 0});
    ButtonAt({0, 0}, {200, 200});
    auto& group = canvasObject->AddComponent<Engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"box.down", "box.up"}));
}

TEST_F(PickingTest, AButtonClicksOnlyWhenReleasedOnItAndUsable) {
    auto& button = ButtonAt({0, 0}, {200, 200});
    Frame(centre, true);
    EXPECT_EQ(picking.PressedButton(scene), &button);
    Frame(centre + glm::vec2(300, 0), true);  // slid off
    EXPECT_EQ(picking.PressedButton(scene), nullptr);
    Frame(centre + glm::vec2(300, 0), false);
    EXPECT_TRUE(journal.empty());

    button.interactable = false;
    Tap(centre);
    EXPECT_TRUE(journal.empty());
    button.interactable = true;
    // The button is usable by itself again; now the group above it blocks the click.
    canvasObject->AddComponent<Engine::CanvasGroup>().interactable = false;
    Tap(centre);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(picking.ClickCount(), 0u) << "a press that clicks nothing is not counted";
}

TEST_F(PickingTest, WithPointerEventsOffNothingIsPickedAndPressesCountAsTaken) {
    Collider("box", {2, 0, 0});
    ButtonAt({0, 0}, {200, 200});
    Engine::Input& input = scene.GetInput();
    Frame(centre + glm::vec2(2 * 192, 0), true);  // held on the box when an overlay opens
    input.SetPointerEventsEnabled(false);
    Frame(centre + glm::vec2(2 * 192, 0), false);
    Tap(centre);
    Tap(centre + glm::vec2(2 * 192, 0));
    EXPECT_EQ(journal, (Journal{"box.down", "box.up"})) << "only the press held from before ends";
    EXPECT_TRUE(input.PressOnInterface()) << "so the world does not pan under the overlay";
    input.SetPointerEventsEnabled(true);
    Tap(centre);
    EXPECT_EQ(journal.back(), "click");
}

TEST_F(PickingTest, TheTopmostElementWinsAndHoverFollowsThePointer) {
    auto& below = ButtonAt({0, 0}, {400, 400});
    below.onClick.AddListener([this] { journal.push_back("below"); });
    auto& above = ButtonAt({0, 0}, {100, 100});  // drawn later: on top
    Frame(centre, false);
    EXPECT_EQ(picking.HoveredButton(scene), &above);
    // 150 px is inside the lower button, which reaches 200 from its centre, and outside the upper
    // one, which reaches 50.
    Tap(centre + glm::vec2(150, 0));
    // Listeners run in the order they were added, and ButtonAt adds "click" first.
    EXPECT_EQ(journal, (Journal{"click", "below"}));
    journal.clear();
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"click"}));
}

TEST_F(PickingTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    auto& view = Make("view", canvasObject);
    auto& viewRect = view.AddComponent<Engine::RectTransform>();
    viewRect.sizeDelta = {600, 600};
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    auto& content = Make("content", &view);
    auto& contentRect = content.AddComponent<Engine::RectTransform>();
    // The content hangs from the view's top edge by its own top, so an anchored y of 150 means
    // that it has moved up by 150.
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.5f, 1.0f};
    contentRect.sizeDelta = {600, 2000};
    scroll.content = &contentRect;
    auto topAnchored = [](Engine::Button& button) {
        auto* rect = button.GetComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        return &button;
    };
    // Measured down from the content's top, this button covers 0 to 600 and the next one 800 to
    // 1000, while the view shows 600.
    topAnchored(ButtonAt({0, -300}, {600, 600}, &content));  // fills the view at first
    // a button out of sight below the view takes no pointer
    topAnchored(ButtonAt({0, -900}, {600, 200}, &content))->onClick.AddListener([this] {
        journal.push_back("hidden");
    });

    Frame(centre, true);
    Frame(centre + glm::vec2(0, 50), true);
    // The moves are 50 and then 100 px, 150 in all, and the content follows the pointer one to
    // one.
    Frame(centre + glm::vec2(0, 150), true);
    Frame(centre + glm::vec2(0, 150), false);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(contentRect.AnchoredPosition().y, 150.0f);

    // After the drag the hidden button's centre is at 300 - 900 + 150 = -450 from the screen's
    // centre, so it covers -550 to -350 and contains -460. The view ends at -300, so the press has
    // to be clipped away.
    Tap(centre - glm::vec2(0, 460));  // on the hidden button, below the view
    EXPECT_TRUE(journal.empty());
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"click"}));

    scene.GetInput().AddScroll(-1.0f);
    Frame(centre, false);
    // A wheel step of -1 moves the content the same way as dragging up, by scrollSensitivity.
    EXPECT_FLOAT_EQ(contentRect.AnchoredPosition().y, 150.0f + scroll.scrollSensitivity);
}

}  // namespace
