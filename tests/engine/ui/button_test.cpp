/*
 * Clicks a button in code and records which listeners ran, and in what order. Click returns
 * whether the button took the click, and a refused click must reach no listener. The later tests
 * change the listener list from inside a listener: a removal counts at once, even within the
 * running click, while an addition waits for the next one.
 */
#include "engine/ui/button.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

using ::testing::ElementsAre;

class ButtonTest : public Testing::SceneTest {
protected:
    Engine::Button& button = scene.CreateObject("button").AddComponent<Engine::Button>();
    std::vector<int> clicks;
};

TEST_F(ButtonTest, ClickCallsListenersInOrder) {
    button.onClick.AddListener([&] { clicks.push_back(1); });
    button.onClick.AddListener([&] { clicks.push_back(2); });
    EXPECT_TRUE(button.Click());
    EXPECT_THAT(clicks, ElementsAre(1, 2));
}

TEST_F(ButtonTest, NoClickWhenNotInteractableDisabledOrSwitchedOff) {
    button.onClick.AddListener([&] { clicks.push_back(1); });
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    // The component itself is enabled again here, so only the inactive object is left to refuse
    // the click.
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, ListenerMayRebindTheButtonDuringAClick) {
    button.onClick.AddListener([&] {
        clicks.push_back(1);
        // The running listener removes itself along with the rest, so its captures must stay valid
        // for the AddListener call that follows.
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([&] { clicks.push_back(2); });
    });
    button.Click();
    EXPECT_THAT(clicks, ElementsAre(1)) << "the new listener waits for the next click";
    button.Click();
    EXPECT_THAT(clicks, ElementsAre(1, 2));
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

TEST_F(ButtonTest, RemovedOrDisconnectedListenersAreNotCalled) {
    const auto first = button.onClick.AddListener([&] { clicks.push_back(1); });
    button.onClick.AddListener([&] { clicks.push_back(2); });
    Engine::Subscription third = button.onClick.Connect([&] { clicks.push_back(3); });
    button.onClick.RemoveListener(first);
    button.onClick.RemoveListener(first);  // twice is harmless
    button.Click();
    third.Disconnect();
    button.Click();
    // The first click reaches 2 and 3; after the disconnect the second reaches only 2.
    EXPECT_THAT(clicks, ElementsAre(2, 3, 2));
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

TEST_F(ButtonTest, AListenerRemovedDuringAClickIsSkippedFromThenOn) {
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in before any click.
    Engine::ClickEvent::ListenerId second = 0;
    const auto first = button.onClick.AddListener([&] {
        clicks.push_back(1);
        button.onClick.RemoveListener(second);
    });
    second = button.onClick.AddListener([&] { clicks.push_back(2); });
    button.onClick.AddListener([&] {
        clicks.push_back(3);
        button.onClick.RemoveListener(first);  // itself already called: the click goes on
    });
    button.onClick.AddListener([&] { clicks.push_back(4); });
    button.Click();
    button.Click();
    // In the first click 1 removes 2 before its turn, and 3 removes 1, which has already run: 1,
    // 3, 4. The second click finds only 3 and 4.
    EXPECT_THAT(clicks, ElementsAre(1, 3, 4, 3, 4));
    EXPECT_EQ(button.onClick.ListenerCount(), 2u);
}

TEST_F(ButtonTest, AListenerMayRemoveItselfWhileItRuns) {
    Engine::ClickEvent::ListenerId self = 0;
    self = button.onClick.AddListener([&] {
        clicks.push_back(1);
        button.onClick.RemoveListener(self);
        clicks.push_back(2);  // its own state is still alive until the click ends
    });
    button.Click();
    button.Click();
    EXPECT_THAT(clicks, ElementsAre(1, 2));
}

}  // namespace
