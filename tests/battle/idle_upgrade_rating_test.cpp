// The headquarters' and gold mine's idle upgrade and the rating prompt as a played level meets
// them: the popups ask, the game controller pays and decides.

#include <gtest/gtest.h>

#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/battle/level_fixture.h"
#include "ui/popup_gold_mine.h"
#include "ui/popup_rating.h"

namespace {

using Events = Varnel::EventList::GamePlay;

// Adds the two popups that the level fixture leaves out, each with the button the tests press.
// Both start inactive, so finding one active later shows that an event has opened it.
class IdleUpgradeRatingTest : public Testing::LevelTest {
protected:
    IdleUpgradeRatingTest() {
        Engine::GameObject& interface = ui->GetGameObject();
        Engine::GameObject& mineObject = MakeInactive("GoldMine", &interface);
        mineObject.AddComponent<Engine::RectTransform>();
        mine = &mineObject.AddComponent<Varnel::PopupGoldMine>();
        mine->m_BtnIdleGoldUpgrade = &Make("Upgrade", &mineObject).AddComponent<Engine::Button>();
        ui->popupGoldMine = mine;
        Engine::GameObject& ratingObject = MakeInactive("Rating", &interface);
        ratingObject.AddComponent<Engine::RectTransform>();
        rating = &ratingObject.AddComponent<Varnel::PopupRating>();
        rating->m_BtnNoThanks = &Make("NoThanks", &ratingObject).AddComponent<Engine::Button>();
        ui->popupRating = rating;
        // Set in the constructor, so the gold mine is already switched on when a test starts its
        // level.
        game->isHaveGoldMine = true;
        game->goldMineVersion = 2;
    }

    // Goes through the popup's own button, so the price comes from the popup and the payment from
    // the controller, as in play.
    void Click() { mine->m_BtnIdleGoldUpgrade->Click(); }

    Varnel::PopupGoldMine* mine = nullptr;
    Varnel::PopupRating* rating = nullptr;
};

TEST_F(IdleUpgradeRatingTest, AnUpgradeRaisesLevelAndRateAndTakesItsPriceOnce) {
    StartAndPlay();
    // Level 3 costs 10 and adds 5 to the rate: 15 - 10 leaves 5 gold, and 60 + 5 gives 65.
    player->levelIdleGold = 3;
    player->goldIdleOnline = 60;
    player->gold = 15;
    Varnel::EventController::RaiseEvent(Events::POPUP_GOLD_MINE);
    ASSERT_TRUE(mine->IsActive());
    Click();
    EXPECT_EQ(player->levelIdleGold, 4);
    EXPECT_EQ(player->goldIdleOnline, 65);
    EXPECT_EQ(player->gold, 5);
    EXPECT_EQ(idle->goldPerMin, 65);
    Click();  // level 4 costs 14
    EXPECT_EQ(player->levelIdleGold, 4) << "short of gold nothing happens";
    EXPECT_EQ(player->goldIdleOnline, 65);
    EXPECT_EQ(player->gold, 5);
}

TEST_F(IdleUpgradeRatingTest, QuickClicksPayThePriceOfTheLevelEachOneBuys) {
    StartAndPlay();
    // With 0 both clicks fall into one frame, with 3 the second comes while the labels still lag.
    // A second click charged at the first price would leave 100 - 2 - 2 = 96 gold instead of 88.
    for (const int framesBetween : {0, 3}) {  // the same frame; 0.05 s, before the labels follow
        SCOPED_TRACE(framesBetween);
        player->levelIdleGold = 2;
        player->gold = 100;
        Varnel::EventController::RaiseEvent(Events::POPUP_GOLD_MINE);
        Click();
        RunFrames(framesBetween, kFrame);
        Click();
        EXPECT_EQ(player->levelIdleGold, 4);
        EXPECT_EQ(player->gold, 100 - 2 - 10) << "level 2 costs 2, level 3 costs 10";
        EXPECT_EQ(mine->m_UpgradeIldeLvCost, 14) << "the next price shows at once";
        // Closes the popup, so the second round opens it afresh with the level and gold set above.
        ui->HideAllPopup();
    }
}

TEST_F(IdleUpgradeRatingTest, TheRatingPromptComesAtLevelsThreeSixAndNineOnceEachUntilAnswered) {
    StartAndPlay();
    ui->HideAllPopup();
    // The rows run in order on one save record: the second 3 is refused because the first was
    // shown, and 12 gets no prompt although it is a multiple of three.
    const struct {
        int level;
        bool shown;
    } cases[] = {{1, false}, {3, true}, {3, false}, {4, false}, {6, true}, {9, true}, {12, false}};
    for (const auto& c : cases) {
        player->level = c.level;
        Varnel::EventController::RaiseEvent(Events::CHECK_RATING);
        EXPECT_EQ(rating->IsActive(), c.shown) << c.level;
        // Closing the prompt this way is no answer, so later levels may still ask. The click on
        // the refusal button below is one and ends the prompts.
        rating->Hide(false);
    }
    // With the record of shown levels cleared, level 3 can ask again and level 6 has not been
    // asked. The refusal at 6 must then come from haveAlreadyRate.
    player->levelShowRate.clear();
    player->level = 3;
    Varnel::EventController::RaiseEvent(Events::CHECK_RATING);
    ASSERT_TRUE(rating->IsActive());
    rating->m_BtnNoThanks->Click();
    EXPECT_TRUE(player->haveAlreadyRate);
    player->level = 6;
    Varnel::EventController::RaiseEvent(Events::CHECK_RATING);
    EXPECT_FALSE(rating->IsActive()) << "never after an answer";
}

}  // namespace
