/*
 * Raises booster events through the idle fixture and checks two separate paths. The popup events
 * open an offer or the time-left view, while the events raised for a watched ad start a booster's
 * countdown and queue an analytics record. The popup tests read the popups' active state and the
 * interface group's flag; the ad test reads the idle state and the outbox's pending list.
 */
#include "base/booster_controller.h"

#include <gtest/gtest.h>

#include "battle/stage_component.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "tests/base/idle_fixture.h"

namespace {

using Events = Varnel::EventList::GamePlay;

class BoosterControllerTest : public Testing::IdleTest {
protected:
    const std::vector<Varnel::QueuedAnalyticEvent>& Reported() const {
        return Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending();
    }
};

TEST_F(BoosterControllerTest, TheBoosterButtonsOpenTheirPopups) {
    Raise(Events::POPUP_BOOSTER_GOLD_IDLE);
    Raise(Events::POPUP_BOOSTER_UNIT_LEVEL);
    EXPECT_TRUE(goldOffer->IsActive());
    EXPECT_TRUE(unitLevelOffer->IsActive());
    EXPECT_FALSE(unitLevelTime->IsActive());
    // Popups stay open together, so the offer from the first raise has to be closed here;
    // otherwise the check after the second raise would find it still active.
    unitLevelOffer->Hide(false);
    idle->SetBoosterUnitLevel(true);
    Raise(Events::POPUP_BOOSTER_UNIT_LEVEL);
    EXPECT_FALSE(unitLevelOffer->IsActive())
        << "while the unit-level booster runs its button shows the time left, not the offer";
    EXPECT_TRUE(unitLevelTime->IsActive());
    EXPECT_TRUE(goldOffer->IsActive()) << "popups stay open together";
    EXPECT_TRUE(ui->isShowPopup);
    EXPECT_FALSE(idle->isBoosterGold) << "opening an offer starts nothing";
}

TEST_F(BoosterControllerTest, AMissingPopupIsLoggedAndShowsNothing) {
    // Only the group's pointer is cleared. The offer object still exists, so the test can show
    // that it stayed inactive.
    ui->popupBoosterGoldIdle = nullptr;
    Raise(Events::POPUP_BOOSTER_GOLD_IDLE);
    EXPECT_FALSE(goldOffer->IsActive());
    EXPECT_FALSE(ui->isShowPopup);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"UIGroup.ShowPopup: the popup is missing"}));
}

TEST_F(BoosterControllerTest, AWatchedAdIsReportedThenStartsItsBooster) {
    player.levelTracking = 7;
    auto& stage = Make("Stage", &group->GetGameObject()).AddComponent<Varnel::StageComponent>();
    // Milestone 3 and level 7 are different numbers, so a mix-up of the two parameters would show
    // in the checks below.
    stage.SetCurMilestoneCache(0, 3);
    group->curStage = &stage;
    Raise(Events::BOOSTER_IDLE_GOLD);
    EXPECT_TRUE(idle->isBoosterGold);
    EXPECT_EQ(idle->m_CooldownBoosterGold, 900);
    Raise(Events::BOOSTER_UNIT_LEVEL);
    EXPECT_TRUE(idle->isBoosterLevelUnit);
    EXPECT_EQ(idle->m_CooldownBoosterUnitLevel, 300);

    // This check is fatal because the next lines index both entries and would read past the end of
    // a shorter list.
    ASSERT_EQ(Reported().size(), 2u);
    EXPECT_EQ(Reported()[0].name, "watch_booster_gold");
    EXPECT_EQ(Reported()[1].name, "watch_booster_lv");
    for (const Varnel::QueuedAnalyticEvent& evt : Reported()) {
        EXPECT_EQ(evt.value, 1.0f);
        EXPECT_EQ(std::get<int>(evt.params.at("level")), 7) << evt.name;
        EXPECT_EQ(std::get<int>(evt.params.at("milestone_index")), 3) << evt.name;
        EXPECT_TRUE(evt.params.contains("stage")) << evt.name;
    }
    for (Varnel::BaseUI* popup :
         std::initializer_list<Varnel::BaseUI*>{goldOffer, unitLevelOffer, unitLevelTime}) {
        EXPECT_FALSE(popup->IsActive()) << "the events start boosters, they open nothing";
    }
}

}  // namespace
