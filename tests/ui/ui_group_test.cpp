#include "ui/ui_group.h"

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"
#include "ui/booster_popups.h"

namespace {

using UiGroupTest = Testing::SceneTest;

TEST_F(UiGroupTest, HidingAllPopupsClosesEveryShownOneAndFreesTheBattlefield) {
    auto& ui = Make("UI").AddComponent<Varnel::UIGroup>();
    auto& gold = MakeInactive("GoldOffer").AddComponent<Varnel::PopupBoosterGoldIdle>();
    auto& level = MakeInactive("LevelOffer").AddComponent<Varnel::PopupBoosterLevelUnit>();
    ui.ShowPopup(&gold);
    ui.ShowPopup(&level);
    ASSERT_TRUE(ui.isShowPopup);
    ASSERT_TRUE(gold.GetGameObject().ActiveSelf());

    ui.HideAllPopup();
    EXPECT_FALSE(ui.isShowPopup);
    EXPECT_FALSE(gold.GetGameObject().ActiveSelf());
    EXPECT_FALSE(level.GetGameObject().ActiveSelf());
    EXPECT_EQ(ui.hideAllPopupCount, 1);
    ui.HideAllPopup();  // nothing open: still counted
    EXPECT_EQ(ui.hideAllPopupCount, 2);
}

}  // namespace
