/*
 * Drives the interface group through the shared fixture and checks which screens and popups are
 * on, the isShowPopup flag, and the events and analytics that closing a popup causes. Popups open
 * through ShowPopup and close by a direct Hide, by Escape or with a change of screen. The flag can
 * outlast a closed popup: a close by the player is recounted after a delay, a close by code only
 * when CheckHideAllPopup is called.
 */
#include "ui/ui_group.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/event_list.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/ui/ui_fixture.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using UiGroupTest = Testing::UiTest;

// The state decides the screen, not the event: LEVEL_WIN_UI while Playing still shows the HUD, and
// only with the state Win does it bring up the win screen.
TEST_F(UiGroupTest, EverythingStartsHiddenAndEachLevelShowsTheScreenOfItsState) {
    for (Varnel::BaseUI* entry : ui->listBaseUI) {
        EXPECT_FALSE(entry->IsActive()) << entry->GetGameObject().Name();
    }
    // An assertion that stops the test, because back() on an empty list would be undefined.
    ASSERT_EQ(ui->listBaseUI.size(), 5u) << "every screen and popup, in hierarchy order";
    EXPECT_EQ(ui->listBaseUI.back(), upper);

    const struct {
        Varnel::GameState state;
        std::string_view event;
        bool hud, win;
    } cases[] = {
        {Varnel::GameState::Playing, Events::NEW_GAME, true, false},
        {Varnel::GameState::Playing, Events::LEVEL_WIN_UI, true, false},
        {Varnel::GameState::Win, Events::LEVEL_WIN_UI, false, true},
        {Varnel::GameState::Lose, Events::NEW_GAME, true, false},
    };
    for (const auto& c : cases) {
        // A popup is opened before each event, so the checks below can tell that the change of
        // screen closed it.
        ui->ShowPopup(lower);
        game.gameState = c.state;
        Raise(c.event);
        EXPECT_EQ(hud->IsActive(), c.hud) << c.event;
        EXPECT_EQ(win->IsActive(), c.win) << c.event;
        EXPECT_FALSE(lose->IsActive());
        EXPECT_FALSE(lower->IsActive()) << "a new screen closes the popups";
        EXPECT_FALSE(ui->isShowPopup);
    }
}

TEST_F(UiGroupTest, ShowingAPopupLeavesOthersOpenAndRunsItsCallbackAfterItsRefresh) {
    ui->ShowPopup(lower);
    ASSERT_TRUE(ui->isShowPopup);
    bool upperShownInCallback = false;
    int shownBefore = 0;
    // The callback records what it sees while it runs: the popup already active and Show called
    // once. Had it run first, the values would be false and 0.
    ui->ShowPopup(upper, [&] {
        upperShownInCallback = upper->IsActive();
        shownBefore = upper->showCalls;
    });
    EXPECT_TRUE(upperShownInCallback);
    EXPECT_EQ(shownBefore, 1);
    EXPECT_TRUE(lower->IsActive());
    ui->ShowPopup(upper);
    EXPECT_EQ(upper->showCalls, 2) << "an open popup is refreshed again";

    ui->HideAllPopup();
    EXPECT_FALSE(lower->IsActive());
    EXPECT_FALSE(upper->IsActive());
    EXPECT_FALSE(ui->isShowPopup);
}

// An ad needs a click plus either m_IsAllowShowInter, or m_IsShowInterAfterClosed with the game's
// switch on. The zoom-out needs a click and m_IsZoomOut, and is independent of the ad: the fourth
// case zooms without one, the last does both.
TEST_F(UiGroupTest, ClosingAPopupOffersAnAdAndZoomsOutOnlyWhenThePlayerClosesIt) {
    const struct {
        const char* name;
        bool isClick, allowInter, interAfterClosed, interSwitch, zoomOut;
        bool ad, zoom;
    } cases[] = {
        {"by code, every flag set", false, true, true, true, true, false, false},
        {"a click, no flags", true, false, false, true, false, false, false},
        {"a click, allowed whatever the switch", true, true, false, false, false, true, false},
        {"a click, after-closed with the switch off", true, false, true, false, true, false, true},
        {"a click, after-closed with the switch on", true, false, true, true, false, true, false},
        {"a click, ad and zoom-out", true, true, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        ui->ShowPopup(upper);
        // One popup serves all the cases, so every flag is written each time and nothing carries
        // over from the case before.
        upper->m_IsAllowShowInter = c.allowInter;
        upper->m_IsShowInterAfterClosed = c.interAfterClosed;
        upper->m_IsZoomOut = c.zoomOut;
        game.isInterClosePopup = c.interSwitch;
        touch->CameraZoomIn(glm::vec3(0.0f));  // held on the building whose popup this is
        // Reports pile up over the cases, so each case compares with the count taken just before
        // its close.
        const size_t ads = Reported("show_full_ad").size();
        ASSERT_FALSE(touch->IsFlying()) << c.name;

        upper->Hide(c.isClick);
        EXPECT_FALSE(upper->IsActive()) << c.name;
        EXPECT_EQ(Reported("show_full_ad").size(), ads + (c.ad ? 1 : 0)) << c.name;
        if (c.ad) {
            EXPECT_EQ(Reported("show_full_ad").back(), "UpperPopup") << c.name;
        }
        EXPECT_EQ(touch->IsFlying(), c.zoom) << c.name << ": a zoom-out asked for";
        EXPECT_TRUE(ui->isShowPopup) << c.name << ": the flag holds until the recount";
        // Five frames stay short of the 0.1 s delay and seven in total pass it, which brackets the
        // moment of the recount.
        RunFrames(5);
        EXPECT_TRUE(ui->isShowPopup) << c.name << ": not before 0.1 s";
        RunFrames(2);
        EXPECT_EQ(ui->isShowPopup, !c.isClick) << c.name << ": a close by code is not recounted";
        // Closing by code leaves the flag up, so it is recounted by hand, and the zoom is reset
        // for the next case.
        ui->CheckHideAllPopup();
        touch->isZooming = false;
    }
}

TEST_F(UiGroupTest, EscapeClosesTheTopmostPopupThatShowsACloseButtonElseOpensTheSettings) {
    // The release and its own frame let the next call count as a fresh key press.
    auto escape = [this] {
        scene.GetInput().PressKey(Engine::KeyCode::Escape);
        RunFrames(1);
        scene.GetInput().ReleaseKey(Engine::KeyCode::Escape);
        RunFrames(1);
    };
    Raise(Events::NEW_GAME);
    ui->ShowPopup(lower);
    ui->ShowPopup(upper);
    escape();
    EXPECT_FALSE(upper->IsActive());
    EXPECT_TRUE(lower->IsActive());
    RunFrames(6);
    EXPECT_TRUE(ui->isShowPopup) << "closed as a click: recounted, one still open";

    ui->ShowPopup(upper);
    // With its button hidden the top popup is passed over, and Escape closes the lower one, whose
    // button still shows.
    upper->m_BtnClose->GetGameObject().SetActive(false);
    escape();
    EXPECT_TRUE(upper->IsActive()) << "a popup without a close button shown stays";
    EXPECT_FALSE(lower->IsActive());
    const auto settingsAsked = [this] {
        return std::count(raised.begin(), raised.end(), "GamePlay.POPUP_SETTING");
    };
    EXPECT_EQ(settingsAsked(), 0) << "a popup is open: no settings over it";

    // Hide(false) schedules no recount. Without the explicit call the flag could still say that a
    // popup is open, and Escape would not ask for the settings.
    upper->Hide(false);
    ui->CheckHideAllPopup();
    escape();
    EXPECT_TRUE(hud->IsActive());
    EXPECT_EQ(settingsAsked(), 1) << "with no popup open Escape asks for the settings";
}

// Both values matter: alpha 0 only makes the interface invisible, and its buttons would still
// catch the pointer if blocksRaycasts stayed on.
TEST_F(UiGroupTest, TheInterfaceHidesAndLetsThePointerThroughWhileTheCameraFlies) {
    ui->SetActiveUI(false);
    EXPECT_EQ(canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(canvasGroup->blocksRaycasts);
    ui->SetActiveUI(true);
    EXPECT_EQ(canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(canvasGroup->blocksRaycasts);
}

}  // namespace
