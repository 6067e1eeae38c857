/*
 * Drives popups, screens and their buttons through complete show and hide cycles and checks the
 * order in which their callbacks arrive. The two panel tests attach the same recorders to a panel,
 * run enough frames for its animation to end, and compare the journal with the expected sequence.
 * The last test covers the buttons themselves: some are bound to an action on a screen, and one
 * raises a named event that lands in the fixture's list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/event_list.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_fixture.h"
#include "ui/base_popup.h"
#include "ui/common_button.h"
#include "ui/effect_ui.h"
#include "ui/screen_ui.h"

namespace {

using PanelTest = Testing::UiTest;
using Journal = std::vector<std::string>;

// The callbacks keep a reference to the journal, so it must outlive every event the panel still
// raises. A star marks a focus change whose flag came as false, which lets one string comparison
// check both the order and the flag.
void Record(Varnel::ScreenUI& panel, Journal& journal) {
    panel.onShow.push_back([&] { journal.push_back("show"); });
    panel.onHide.push_back([&] { journal.push_back("hide"); });
    panel.onShowDone.push_back([&] { journal.push_back("showDone"); });
    panel.onHideDone.push_back([&] { journal.push_back("hideDone"); });
    panel.onHaveFocus.push_back(
        [&](bool byShow) { journal.push_back(byShow ? "focus" : "focus*"); });
    panel.onLostFocus.push_back([&](bool byHide) { journal.push_back(byHide ? "lost" : "lost*"); });
}

TEST_F(PanelTest, APopupPanelGrowsInAndShrinksAwayUnlessItHasNoAnimation) {
    for (const bool anim : {true, false}) {
        Engine::GameObject& object = MakeInactive(anim ? "Animated" : "Still");
        Engine::GameObject& backdrop = Make("Backdrop", &object);
        Engine::GameObject& panel = Make("Panel", &object);
        Engine::GameObject& close = Make("Close", &object);
        auto& button = close.AddComponent<Engine::Button>();
        auto& popup = object.AddComponent<Varnel::BasePopup>();
        popup.btnClose = &button;
        popup.blackPanel = &backdrop;
        popup.mainPanel = &panel;
        popup.isHaveAnim = anim;
        popup.isShowBlackPanel = false;
        Journal journal;
        Record(popup, journal);

        popup.Show();
        EXPECT_TRUE(object.ActiveSelf());
        EXPECT_FALSE(backdrop.ActiveSelf());
        RunFrames(20);
        EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(1.0f)) << anim;
        // With an animation, showDone comes last, once the panel has grown. Without one it comes
        // first, ahead of show and focus, and the hide sequence below mirrors this.
        const Journal shown =
            anim ? Journal{"show", "focus", "showDone"} : Journal{"showDone", "show", "focus"};
        EXPECT_EQ(journal, shown) << anim;

        journal.clear();
        button.Click();
        EXPECT_EQ(object.ActiveSelf(), anim) << "an animated panel stays until it has shrunk";
        RunFrames(20);
        EXPECT_FALSE(object.ActiveSelf());
        const Journal hidden =
            anim ? Journal{"hide", "lost", "hideDone"} : Journal{"hideDone", "hide", "lost"};
        EXPECT_EQ(journal, hidden) << anim;
    }
}

TEST_F(PanelTest, AScreenPanelFadesInAndSlidesOutThroughItsEffects) {
    Engine::GameObject& object = MakeInactive("Panel");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // The width returns in the slide check: a panel 400 wide must end at x = -400, one full width
    // to the left.
    rect.sizeDelta = {400.0f, 300.0f};
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    auto& fadeIn = object.AddComponent<Varnel::EffectUI>();
    // Only the second effect names an action. The first keeps the default one, which has to run on
    // Show: alpha is 0 right after the call and 1 after the frames.
    fadeIn.effect = Varnel::EffectUI::EffectType::GROUP_CANVAS_FADE;
    auto& slideOut = object.AddComponent<Varnel::EffectUI>();
    slideOut.action = Varnel::EffectUI::ActionType::HIDE;
    slideOut.effect = Varnel::EffectUI::EffectType::SLIDE_RIGHT_LEFT;
    auto& screen = object.AddComponent<Varnel::ScreenUI>();
    Journal journal;
    Record(screen, journal);

    screen.Show();
    screen.Show();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(journal, (Journal{"show", "focus"})) << "a second show does nothing";
    RunFrames(20);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(journal.back(), "showDone");

    screen.Hide();
    EXPECT_TRUE(object.ActiveSelf());
    RunFrames(20);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-400.0f, 0.0f)) << "slid out to the left";
    EXPECT_EQ(journal.back(), "hideDone");
    EXPECT_TRUE(screen.IsHide());

    journal.clear();
    // Switching the panel on directly skips the fade, so the order is that of a panel without
    // animation, and the focus flag is false.
    screen.SetActive(true);
    EXPECT_EQ(journal, (Journal{"showDone", "show", "focus*"}));
    journal.clear();
    // The second loss in a row must leave no entry. Only a real change of focus is journalled,
    // hence two entries for three calls.
    screen.LostFocus();
    screen.LostFocus();
    screen.HaveFocus();
    EXPECT_EQ(journal, (Journal{"lost*", "focus*"}));
}

TEST_F(PanelTest, ButtonsOfPanelsRunTheirActionOrRaiseTheirEvent) {
    Engine::GameObject& object = Make("Panel");
    auto& screen = object.AddComponent<Varnel::ScreenUI>();
    auto& once = Make("Once", &object).AddComponent<Engine::Button>();
    auto& again = Make("Again", &object).AddComponent<Engine::Button>();
    screen.listButtonHideOnClick = {&once};
    int clicks = 0;
    // Adding 100 makes a surviving listener easy to tell apart: if SetEvent kept this one, the
    // total would be 102 instead of 2.
    once.onClick.AddListener([&] { clicks += 100; });
    screen.SetEvent(&once, [&] { ++clicks; });
    screen.SetEvent(&again, [&] { ++clicks; });
    EXPECT_TRUE(once.Click());
    EXPECT_FALSE(once.GetGameObject().ActiveSelf()) << "it switched itself off first";
    EXPECT_TRUE(again.Click());
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());
    EXPECT_EQ(clicks, 2) << "earlier listeners are gone";

    auto& raiser = Make("Raiser").AddComponent<Engine::Button>();
    auto& common = raiser.GetGameObject().AddComponent<Varnel::CommonButton>();
    common.SetEvent(Varnel::EventList::GamePlay::POPUP_SETTING);
    raised.clear();
    raiser.Click();
    EXPECT_EQ(raised, std::vector<std::string>{"GamePlay.POPUP_SETTING"});
    EXPECT_EQ(common.Button(), &raiser);
}

}  // namespace
