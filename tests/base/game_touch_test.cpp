/*
 * Checks how pointer, wheel, touch and scripted camera flights move one camera over a stage. Input
 * goes through the interface layout and picking before the frame runs, so a press on a button or a
 * release over a building is handled before the touch controller updates. SetConfig puts the
 * camera back at its origin and ends a running flight, which is why the looped cases call it
 * first. The flight tests advance time in frames and count callbacks to show whether a zoom-out or
 * intro finished, was dropped or was cancelled. Zoom levels 0 to 1 correspond to view sizes 20 to
 * 60, smaller being closer.
 */
#include "base/game_touch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ally_main_building.h"
#include "battle/game_play_group.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/picking.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/battle_events.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/vector_expect.h"
#include "ui/ui_group.h"

namespace {

using Engine::MouseButton;
using Varnel::GameTouch;

// The game's camera (55 degrees down) over a stage whose camera may pan 12 units each way in x
// and from -30 to 40 in z, on a 1080 x 1920 screen.
class GameTouchTest : public Testing::SceneTest {
protected:
    GameTouchTest() {
        game = Varnel::Pool::Get<Varnel::Game>();
        game->gameState = Varnel::GameState::Playing;
        const Testing::BattleEvents made = Testing::MakeBattleEvents(scene);
        group = made.group;
        touch = made.touch;
        eye = &Make("Main Camera");
        eye->GetTransform().SetEulerAngles({55.0f, 0.0f, 0.0f});
        camera = &eye->AddComponent<Engine::Camera>();
        camera->SetPixelSize(1080, 1920);
        group->mainCamera = camera;
        group->TranMainCam = eye;
        Engine::GameObject& interface = Make("UI", made.events);
        ui = &interface.AddComponent<Varnel::UIGroup>();
        ui->CanvasGroup = &interface.AddComponent<Engine::CanvasGroup>();
        // The camera and interface are assigned before the events object is activated; the stage
        // frame is applied and input enabled after that, so a test can press or zoom straight
        // away.
        made.events->SetActive(true);
        touch->SetConfig(kFrame);
        touch->isEnable = true;
    }

    Engine::Input& Input() { return scene.GetInput(); }
    glm::vec3 CameraPos() const { return eye->GetTransform().Position(); }
    // One frame with the left button held at p, routed through the picking first.
    void Hold(glm::vec2 p) {
        Input().SetMousePosition(p);
        Input().PressMouse(MouseButton::Left);
        Route();
        RunFrames(1);
    }
    // The release is routed before the frame runs, so a building hears it while the drag flag is
    // still set; the controller clears the flag in the frame that follows.
    void Release() {
        Input().ReleaseMouse(MouseButton::Left);
        Route();
        RunFrames(1);
    }
    // The layout has to be up to date first, since picking tests the pointer against the interface
    // rectangles.
    void Route() {
        Engine::UpdateInterfaceLayout(scene, {1080, 1920});
        picking.Process(scene);
    }
    void Wheel(float notches) {
        Input().AddScroll(notches);
        RunFrames(1);
    }
    void Touches(std::vector<glm::vec2> at) {
        std::vector<Engine::Touch> touches;
        for (size_t i = 0; i < at.size(); ++i) {
            // The index serves as the finger id, so a finger keeps its identity between calls as
            // long as the list keeps its order. An empty list means that no finger is down.
            touches.push_back({.fingerId = static_cast<int>(i),
                               .position = at[i],
                               .phase = Engine::TouchPhase::Moved});
        }
        Input().SetTouches(std::move(touches));
        RunFrames(1);
    }
    // Where the camera lands after a pan from anchor to p, by the formula, before the bounds.
    glm::vec3 Panned(glm::vec3 from, glm::vec2 anchor, glm::vec2 p, float sensitivity) const {
        const glm::vec3 f = eye->GetTransform().Forward();
        const glm::vec3 r = eye->GetTransform().Right();
        // The difference is anchor minus pointer, so the view follows the finger: dragging 100 px
        // to the right gives d.x = -100 and moves the camera left. Scaling by the view size makes
        // the same drag cover more ground when zoomed out.
        const glm::vec2 d = anchor - p;
        const float h = camera->orthographicSize;
        return {from.x + (d.y * f.x + d.x * r.x) * sensitivity * h, from.y,
                from.z + (d.y * f.z + d.x * r.z) * sensitivity * h};
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose a frame.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static constexpr Varnel::CameraData kFrame{{0.0f, 45.0f, -22.0f}, -12.0f, 12.0f, -30.0f, 40.0f};
    const glm::vec2 press{500.0f, 800.0f};
    Varnel::Game* game = nullptr;
    Varnel::GamePlayGroup* group = nullptr;
    GameTouch* touch = nullptr;
    Varnel::UIGroup* ui = nullptr;
    Engine::GameObject* eye = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Picking picking;
};

TEST_F(GameTouchTest, ANewStageStartsFreeAtItsOriginAtSizeFortyOrSixtyFiveWithTheIntro) {
    EXPECT_EQ(CameraPos(), kFrame.originPos);
    EXPECT_EQ(camera->orthographicSize, 40.0f);
    EXPECT_EQ(touch->m_cameraTargetZoomLevel, 0.5f);
    game->isHaveIntroOutTro = true;
    touch->CameraZoomIn({5.0f, 0.0f, 10.0f});
    // The stage is left in the middle of a flight with the enemy flag set, so that SetConfig has
    // something to clear.
    touch->isEnemyZoom = true;
    RunFrames(3);
    touch->SetConfig(kFrame);
    EXPECT_EQ(CameraPos(), kFrame.originPos);
    EXPECT_EQ(camera->orthographicSize, 65.0f);
    EXPECT_FALSE(touch->isZooming || touch->isEnemyZoom || touch->m_IsZoomIn);
    RunSeconds(1.0f);
    EXPECT_EQ(CameraPos(), kFrame.originPos) << "the killed flight moved on";
}

TEST_F(GameTouchTest, ADragPansOnlyPastFiftyPixelsAndNotUnderAPopup) {
    struct Case {
        const char* name;
        glm::vec2 first;   // from the press
        glm::vec2 second;  // from the first
        bool popup;
        bool dragging;
    };
    // The limit itself does not count: 50 px stays a tap and 51 px starts a drag. The diagonal
    // case has length sqrt(35² + 35²), about 49.5, so it stays a tap even though its axes add up
    // to 70.
    const Case cases[] = {
        {"50 px right", {50, 0}, {0, 0}, false, false},
        {"49.5 px on both axes", {35, 35}, {0, 0}, false, false},
        {"51 px right, then on", {51, 0}, {30, 40}, false, true},
        {"51 px down, then on", {0, -51}, {-20, -60}, false, true},
        {"a popup is open", {200, 100}, {50, 50}, true, false},
    };
    for (const Case& c : cases) {
        touch->SetConfig(kFrame);
        ui->isShowPopup = c.popup;
        const glm::vec3 start = CameraPos();
        Hold(press);
        Hold(press + c.first);
        EXPECT_EQ(group->isDragging, c.dragging) << c.name;
        EXPECT_EQ(group->IsAllowClick(), !c.dragging && !c.popup)
            << c.name << ": a tap still selects";
        EXPECT_EQ(CameraPos(), start) << c.name << ": the threshold frame moves nothing";
        const glm::vec2 p = press + c.first + c.second;
        Hold(p);
        // The pan is measured from the press, not from the point where the threshold was passed.
        // In the third case the pointer ends 81 px right and 40 px up from the press, and all of
        // that counts.
        const glm::vec3 want =
            c.dragging ? Panned(start, press, p, GameTouch::PAN_SENSITIVITY_PC) : start;
        Testing::ExpectNear(CameraPos(), want, 1e-4f);
        if (!c.popup) {
            EXPECT_EQ(touch->m_CurrentPos, p) << c.name;
        }
        Release();
        EXPECT_FALSE(group->isDragging) << c.name;
    }
}

TEST_F(GameTouchTest, APanStopsAtTheStageBoundsOnBothAxes) {
    struct Case {
        const char* name;
        glm::vec2 move;
        float x;
        float z;
    };
    // The z cases need longer drags: from -22 to 40 is 62 units against 12 in x, and the forward
    // vector's z part at 55 degrees is only about 0.57.
    const Case cases[] = {
        {"right: the view goes left", {3000, 0}, kFrame.minX, kFrame.originPos.z},
        {"left", {-3000, 0}, kFrame.maxX, kFrame.originPos.z},
        {"up: the view goes back", {0, 6000}, 0.0f, kFrame.minZ},
        {"down", {0, -6000}, 0.0f, kFrame.maxZ},
    };
    for (const Case& c : cases) {
        touch->SetConfig(kFrame);
        Hold(press);
        // Going 60 px up passes the drag threshold, and coming back to the press cancels that
        // movement, so the axis a case does not drag along stays at its origin value.
        Hold(press + glm::vec2(0.0f, 60.0f));
        Hold(press);
        for (int step = 1; step <= 10; ++step) Hold(press + c.move * (step / 10.0f));
        EXPECT_NEAR(CameraPos().x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(CameraPos().z, c.z, 1e-4f) << c.name;
        EXPECT_EQ(CameraPos().y, kFrame.originPos.y) << c.name;
        Release();
    }
}

TEST_F(GameTouchTest, APressTheInterfaceTookStartsNoPan) {
    auto& canvas = Make("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& hud = Make("HudButton", &canvas);
    auto& rect = hud.AddComponent<Engine::RectTransform>();
    // The position is relative to the screen's centre: (500, 800) minus (540, 960) is (-40, -160).
    // The button therefore covers x 400 to 600 and y 700 to 900, around the press and well below
    // the field point used later.
    rect.SetAnchoredPosition(press - glm::vec2(540.0f, 960.0f));
    rect.sizeDelta = {200.0f, 200.0f};
    hud.AddComponent<Engine::Image>();
    hud.AddComponent<Engine::Button>();

    Hold(press);
    // The pointer leaves the button during this drag, so what counts is where the press began, not
    // where the pointer is now.
    for (int step = 1; step <= 5; ++step) Hold(press + glm::vec2(100.0f * step, 0.0f));
    EXPECT_FALSE(group->isDragging);
    EXPECT_EQ(CameraPos(), kFrame.originPos);
    Release();

    const glm::vec2 field{500.0f, 1500.0f};  // no interface there: the same drag pans
    Hold(field);
    for (int step = 1; step <= 5; ++step) Hold(field + glm::vec2(100.0f * step, 0.0f));
    EXPECT_TRUE(group->isDragging);
    EXPECT_LT(CameraPos().x, kFrame.originPos.x);
}

// A building under the pointer that notes whether its release was allowed.
class ReleaseProbe : public Engine::Behaviour {
public:
    // The probe keeps a reference, so the vector has to stay alive for as long as pointer events
    // can reach the probe.
    explicit ReleaseProbe(std::vector<bool>& allowed) : allowed_(allowed) {}
    void OnPointerUp() override {
        // The answer is taken inside the callback, because by the end of the frame the drag flag
        // has already been cleared.
        allowed_.push_back(Varnel::Pool::Get<Varnel::GamePlayGroup>()->IsAllowClick());
    }

private:
    std::vector<bool>& allowed_;
};

TEST_F(GameTouchTest, TheReleaseOfADragReachesTheBuildingWhileTheDragStillCounts) {
    std::vector<bool> allowed;
    auto& building = Make("Building");
    building.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    building.AddComponent<Engine::BoxCollider>().size = {6.0f, 6.0f, 6.0f};
    building.AddComponent<ReleaseProbe>(allowed);
    // Projecting the collider's centre gives a pixel that is sure to lie over the building,
    // whatever the camera's angle.
    const glm::vec3 on = camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f});
    const glm::vec2 at{on.x, on.y};

    Hold(at);
    Release();
    Hold(at);
    // The pointer moves 80 px away to start a drag and then returns, so the release lands on the
    // building again. Without the return the building might not get the event at all.
    Hold(at + glm::vec2(0.0f, 80.0f));
    Hold(at);
    Release();
    EXPECT_EQ(allowed, (std::vector<bool>{true, false})) << "a plain tap, then a drag's end";
    EXPECT_FALSE(group->isDragging);
}

TEST_F(GameTouchTest, APinchZoomsByItsSpreadAndTwoFingersRefuseABuilding) {
    Input().SetMobile(true);
    Touches({{340, 960}, {540, 960}});
    EXPECT_EQ(touch->m_cameraTargetZoomLevel, 0.5f) << "the first frame only records";
    EXPECT_EQ(touch->m_TouchScrollDistance, 200.0f);
    EXPECT_TRUE(touch->isMultiZoom);
    Touches({{290, 960}, {590, 960}});
    // The spread grew from 200 to 300 px and the level fell by 0.2, which is 0.002 per pixel.
    // Level 0.3 gives size 20 + 0.3 * 40 = 32.
    EXPECT_NEAR(touch->m_cameraTargetZoomLevel, 0.3f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize, 32.0f, 1e-4f);
    // The spread grows by 40 px a frame up to 1060, far more than is needed to reach level 0, so
    // this also checks the lower limit.
    for (int i = 0; i < 20; ++i) Touches({{290.0f - 20 * i, 960}, {590.0f + 20 * i, 960}});
    EXPECT_EQ(touch->m_cameraTargetZoomLevel, 0.0f);

    auto& headquarters = Make("Headquarters").AddComponent<Varnel::AllyMainBuilding>();
    headquarters.OnPointerUp();
    EXPECT_FALSE(touch->isZooming) << "two fingers are down";
    // Lifting one finger of a pinch must not turn the other into a tap, so the flag holds until
    // the list is empty.
    Touches({{290, 960}});
    EXPECT_TRUE(touch->isMultiZoom) << "until every finger is up";
    Touches({});
    EXPECT_FALSE(touch->isMultiZoom);
    headquarters.OnPointerUp();
    EXPECT_TRUE(touch->isZooming);
}

TEST_F(GameTouchTest, TheWheelMovesTheZoomLevelATenthPerNotchWithinZeroAndOne) {
    // Starting from level 0.5, three notches give 0.2 and size 20 + 0.2 * 40 = 28; one notch back
    // gives 0.6 and 44. The last two cases run past the ends and stop at 20 and 60.
    const std::pair<float, float> cases[] = {{3, 28.0f}, {-1, 44.0f}, {20, 20.0f}, {-40, 60.0f}};
    for (const auto& [notches, size] : cases) {
        touch->SetConfig(kFrame);
        Wheel(notches);
        EXPECT_NEAR(camera->orthographicSize, size, 1e-4f) << notches;
    }
}

TEST_F(GameTouchTest, AZoomInHoldsUntilAZoomOutReturnsToTheExactPointAndSize) {
    // Zooming by hand first makes the return size 32 instead of the default 40, so the test can
    // tell a restored size from a reset one.
    Wheel(2);  // size 32
    const glm::vec3 home = CameraPos();
    const glm::vec3 barrack{6.0f, 0.0f, -8.0f};
    touch->CameraZoomIn(barrack);
    RunSeconds(0.25f);
    EXPECT_TRUE(touch->IsFlying());
    EXPECT_GT(camera->orthographicSize, 20.0f);
    EXPECT_LT(camera->orthographicSize, 32.0f);
    RunSeconds(1.0f);
    // The camera stops 100 units back from its target along its own view direction, so walking
    // that far forward must arrive at the barrack.
    Testing::ExpectNear(CameraPos() + 100.0f * eye->GetTransform().Forward(), barrack, 1e-3f);
    EXPECT_EQ(camera->orthographicSize, 20.0f);
    EXPECT_TRUE(touch->isZooming) << "held after arrival";
    EXPECT_FALSE(touch->IsFlying());
    Hold(press);
    Hold(press + glm::vec2(200.0f, 0.0f));
    Release();
    EXPECT_FALSE(group->isDragging) << "no pan while held";

    // This second zoom must not replace the stored return point, or the zoom-out would end at the
    // first barrack instead of home.
    touch->CameraZoomIn({-6.0f, 0.0f, -8.0f});  // a second building while held
    RunSeconds(1.0f);
    int calls = 0;
    touch->CameraZoomOut(0.0f, [&] { ++calls; });
    EXPECT_TRUE(touch->IsFlying()) << "a zoom-out waiting for its frame";
    RunSeconds(0.25f);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(touch->IsFlying());
    EXPECT_FALSE(touch->isZooming);
    Testing::ExpectNear(CameraPos(), home, 1e-4f);
    EXPECT_EQ(camera->orthographicSize, 32.0f);
    // With nothing to return from, the request is dropped together with its callback, so the count
    // stays at 1.
    touch->CameraZoomOut(0.0f, [&] { ++calls; });
    RunSeconds(1.0f);
    EXPECT_EQ(calls, 1) << "no zoom to come back from";
}

TEST_F(GameTouchTest, AZoomOutIsIgnoredWhileHeldOnAnEnemyOrDuringTheIntro) {
    touch->CameraZoomIn({0.0f, 0.0f, 20.0f});
    touch->isEnemyZoom = true;
    int calls = 0;
    // A refused zoom-out is not kept for later: its callback would otherwise raise the final total
    // from 11 to 12.
    touch->CameraZoomOut(0.0f, [&] { ++calls; });
    RunSeconds(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(touch->isZooming);
    touch->isEnemyZoom = false;
    touch->CameraZoomOut(0.5f, [&] { ++calls; });
    // The joining call does not shorten the wait. Neither callback has run after 0.4 s although
    // this one asked for no delay, and both run when the shared flight ends: 1 + 10 = 11.
    touch->CameraZoomOut(0.0f, [&] { calls += 10; });  // joins the first
    RunSeconds(0.4f);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.7f);
    EXPECT_EQ(calls, 11);
    Testing::ExpectNear(CameraPos(), kFrame.originPos, 1e-4f);
}

TEST_F(GameTouchTest, AZoomInDuringAZoomOutKeepsTheFirstReturnPoint) {
    touch->CameraZoomIn({6.0f, 0.0f, -8.0f});
    RunSeconds(1.0f);
    touch->CameraZoomOut(0.0f, {});
    RunSeconds(0.25f);  // half-way back
    ASSERT_TRUE(touch->isZooming);
    ASSERT_FALSE(touch->m_IsZoomIn);
    // The camera is between the building and home here. Saving this spot as the return point would
    // make the last zoom-out stop short of the origin.
    touch->CameraZoomIn({0.0f, 0.0f, 30.0f});  // a tower reaches its last hit
    RunSeconds(1.0f);
    touch->CameraZoomOut(0.0f, {});
    RunSeconds(1.0f);
    EXPECT_FALSE(touch->isZooming);
    Testing::ExpectNear(CameraPos(), kFrame.originPos, 1e-4f);
    EXPECT_EQ(camera->orthographicSize, 40.0f);
}

TEST_F(GameTouchTest, AZoomInCancelsAZoomOutStillWaitingOutItsDelay) {
    touch->CameraZoomIn({0.0f, 0.0f, 20.0f});  // the first tower falls
    touch->isEnemyZoom = false;
    int calls = 0;
    touch->CameraZoomOut(2.5f, [&] { ++calls; });
    RunSeconds(1.0f);
    const glm::vec3 second{6.0f, 0.0f, 28.0f};
    touch->isEnemyZoom = true;  // a second tower reaches its last hit
    touch->CameraZoomIn(second);
    // The cancelled delay had 1.5 s left, so three seconds are enough for it to run out and call
    // back if it were still pending.
    RunSeconds(3.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(touch->isZooming);
    Testing::ExpectNear(CameraPos() + 100.0f * eye->GetTransform().Forward(), second, 1e-3f);
    touch->isEnemyZoom = false;  // it is tapped and its ad closes
    touch->CameraZoomOut(2.5f, {});
    // This covers the 2.5 s delay and the half-second flight, with 0.1 s to spare.
    RunSeconds(3.1f);
    EXPECT_FALSE(touch->isZooming) << "back after the delay and the flight";
    Testing::ExpectNear(CameraPos(), kFrame.originPos, 1e-4f);
}

TEST_F(GameTouchTest, TheIntroShrinksTheViewAfterThreeSecondsThenGivesTheInterfaceBack) {
    game->isHaveIntroOutTro = true;
    touch->SetConfig(kFrame);
    ui->SetActiveUI(false);
    int calls = 0;
    touch->TweenIntro([&] { ++calls; });
    RunSeconds(2.9f);
    EXPECT_EQ(camera->orthographicSize, 65.0f);
    // These four frames take about 0.07 s, so the clock stands near 2.97 s and the view is still
    // in its three-second wait.
    Hold(press);
    Hold(press + glm::vec2(300.0f, 0.0f));
    Hold(press + glm::vec2(600.0f, 0.0f));
    Release();
    EXPECT_EQ(CameraPos(), kFrame.originPos) << "no input during the intro";
    RunSeconds(1.0f);
    EXPECT_LT(camera->orthographicSize, 65.0f);
    EXPECT_GT(camera->orthographicSize, 40.0f);
    EXPECT_EQ(ui->CanvasGroup->alpha, 0.0f);
    EXPECT_EQ(calls, 0);
    // About 5.2 s have passed by now: three seconds of waiting and roughly two of shrinking. The
    // interface comes back only at the end, together with the callback.
    RunSeconds(1.2f);
    EXPECT_EQ(camera->orthographicSize, 40.0f);
    EXPECT_EQ(ui->CanvasGroup->alpha, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(touch->isZooming || touch->m_IsIntroOutro);

    game->gameState = Varnel::GameState::Win;  // the win screen's next button
    touch->TweenOutro([&] { calls += 10; });
    // The outro has no wait: the view is already growing after one second, while the interface
    // stays visible until the flight is over.
    RunSeconds(1.0f);
    EXPECT_GT(camera->orthographicSize, 40.0f);
    EXPECT_EQ(ui->CanvasGroup->alpha, 1.0f);
    RunSeconds(1.1f);
    EXPECT_EQ(camera->orthographicSize, 65.0f);
    EXPECT_EQ(ui->CanvasGroup->alpha, 0.0f);
    EXPECT_EQ(calls, 11);
}

TEST_F(GameTouchTest, ARestartDuringTheIntroStartsTheNewStageClean) {
    game->isHaveIntroOutTro = true;
    int calls = 0;
    touch->TweenIntro([&] { ++calls; });
    // Four seconds is past the wait and inside the shrink, so the restart has to stop a flight
    // that is already moving.
    RunSeconds(4.0f);
    touch->SetConfig(kFrame);
    touch->isEnable = false;  // as a level start leaves it until the stage is up
    // Three more seconds would take the old intro past its end. A callback or a size below 65
    // would mean that it had survived the restart.
    RunSeconds(3.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(camera->orthographicSize, 65.0f);
    EXPECT_FALSE(touch->m_IsIntroOutro);
}

}  // namespace
