/*
 * Opens the popups of the base by event or through ui->ShowPopup() and checks what they show, what
 * they change in the player's record and which events they raise. The fixture makes the
 * headquarters and gold mine popups and puts them in their ui slots; tests that need others make
 * them on the spot. Config and player data are set before an opening, which is when the popups
 * pick them up; arriving gold is noticed by an open popup as well.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/popup_fixture.h"
#include "ui/info_popups.h"
#include "ui/popup_free_gold_ads.h"
#include "ui/popup_gold_mine.h"
#include "ui/popup_main_building.h"
#include "ui/popup_progress_reward.h"
#include "ui/popup_rating.h"
#include "ui/popup_setting.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::TabInHeadQuater;

class BasePopupTest : public Testing::PopupTest {
protected:
    // The members are references, so the popups have to be made in the initialiser list, in the
    // order the members are declared.
    BasePopupTest()
        : headquarters(Popup<Varnel::PopupMainBuilding>("popup_main_building")),
          goldMine(Popup<Varnel::PopupGoldMine>("popup_gold_mine")) {
        ui->popupSoldierMainBuilding = &headquarters;
        ui->popupGoldMine = &goldMine;
    }

    glm::vec2 Size(const Engine::RectTransform* rect) const { return rect->RectSize(); }

    Varnel::PopupMainBuilding& headquarters;
    Varnel::PopupGoldMine& goldMine;
};

// The tabs need a gold mine of version 1; the unit tab is then 230 shorter, 1330 in place of 1560.
// The idle panel's texts are filled with either version, as long as there is a gold mine.
TEST_F(BasePopupTest, TheHeadquartersShowsTabsAndTheIdlePanelOnlyWithTheGoldMineInItsFirstVersion) {
    const struct {
        bool isHaveGoldMine;
        int goldMineVersion;
        bool tabs;
        float tabUnitHeight;
        bool idlePanelFilled;
    } cases[] = {
        {false, 1, false, 1560.0f, false},
        {false, 2, false, 1560.0f, false},
        {true, 1, true, 1330.0f, true},
        {true, 2, false, 1560.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isHaveGoldMine << " v" << c.goldMineVersion);
        game.isHaveGoldMine = c.isHaveGoldMine;
        game.goldMineVersion = c.goldMineVersion;
        // The label's text outlives an opening, so without clearing it a row could pass on the
        // text of an earlier one.
        headquarters.m_TxtIdleGoldLv->text.clear();
        Raise(Events::MAIN_BUILDING_SELECTED);
        EXPECT_EQ(Shown(headquarters.m_GroupTabObj), c.tabs);
        EXPECT_EQ(Size(headquarters.m_RectTabUnit), glm::vec2(880.0f, c.tabUnitHeight));
        EXPECT_EQ(!headquarters.m_TxtIdleGoldLv->text.empty(), c.idlePanelFilled);
        EXPECT_TRUE(Shown(headquarters.m_TabUnitObj)) << "the unit tab at first";
        EXPECT_FALSE(Shown(headquarters.m_TabIdleGoldObj));
        ui->HideAllPopup();
    }
    EXPECT_EQ(Count("open_headquarter"), 4);
}

// The tall list, without the line and the notice, needs both the hammer unlocked and the
// placeholders off. The placeholder cards themselves follow their switch alone, whatever the
// hammer's state.
TEST_F(BasePopupTest, TheCardListIsTallOnlyWithEveryKindAndNoPlaceholders) {
    const struct {
        bool isHammer, isFakeUnitCard;
        float height;
    } cases[] = {
        {false, false, 500.0f},
        {false, true, 500.0f},
        {true, true, 500.0f},
        {true, false, 1200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hammer " << c.isHammer << " fake " << c.isFakeUnitCard);
        player.GetUnit(Varnel::UnitType::Hammer, true).isUnlocked = c.isHammer;
        game.isFakeUnitCard = c.isFakeUnitCard;
        ui->ShowPopup(&headquarters);
        const bool isAll = c.height == 1200.0f;
        EXPECT_EQ(Size(headquarters.m_RectContent), glm::vec2(900.0f, c.height));
        EXPECT_EQ(Shown(headquarters.m_Line2Obj), !isAll);
        EXPECT_EQ(Shown(headquarters.m_UnAvailableObj), !isAll);
        for (const Engine::GameObject* fake : headquarters.m_ListFakeUnits) {
            EXPECT_EQ(Shown(fake), c.isFakeUnitCard);
        }
        ui->HideAllPopup();
    }
}

// The chosen tab is kept in the popup and the x10 mode in the player's record, and both have to
// come through a close and a new opening.
TEST_F(BasePopupTest, TheTabAndTheX10SwitchKeepTheirStateBetweenOpenings) {
    game.isHaveGoldMine = true;
    game.goldMineVersion = 1;
    game.isHaveButtonX10 = true;
    ui->ShowPopup(&headquarters);
    EXPECT_TRUE(Shown(headquarters.m_GroupX10UpgradeObj));
    EXPECT_FALSE(Shown(headquarters.m_CbkX10UpgradeOn));
    EXPECT_FALSE(Shown(&headquarters.m_BtnTabUnit->GetGameObject()))
        << "the selected tab shows its label, the other one its button";
    Press(headquarters.m_BtnX10Upgrade);
    EXPECT_TRUE(player.isUpgradeX10On);
    EXPECT_TRUE(Shown(headquarters.m_CbkX10UpgradeOn));
    EXPECT_EQ(Raised(Events::UI_UPDATE_INFO), 1) << "the cards learn of the x10 mode";
    Press(headquarters.m_BtnTabIdleGold);
    EXPECT_TRUE(Shown(headquarters.m_TabIdleGoldObj));
    EXPECT_TRUE(Shown(headquarters.m_LabelSelectIdleGoldObj));
    EXPECT_FALSE(Shown(headquarters.m_TabUnitObj));
    Press(headquarters.m_BtnClose);
    ui->ShowPopup(&headquarters);
    EXPECT_EQ(headquarters.m_TabContent, TabInHeadQuater::IdleGold);
    EXPECT_TRUE(Shown(headquarters.m_TabIdleGoldObj));
    EXPECT_TRUE(headquarters.m_CbkX10UpgradeOn->ActiveSelf());
    // The popup is still open here, so ShowPopup() has to read the config again for the x10 group
    // to go.
    game.isHaveButtonX10 = false;
    ui->ShowPopup(&headquarters);
    EXPECT_FALSE(Shown(headquarters.m_GroupX10UpgradeObj));
    Press(headquarters.m_BtnInfo);
    EXPECT_EQ(Raised(Events::POPUP_INFO_MAIN_BUILDING), 1);
}

// Level and rate are set by hand and shown as given; price and gain are what the popups work out.
// In these rows the gain is 5 up to level 10 and 6 from level 11, and level 0 has the same price
// and gain as level 1. The two popups differ in the colour of the gain and in the sprite before
// the gold mine's price.
TEST_F(BasePopupTest, TheIdlePanelsShowLevelRateGainAndPriceInTheirOwnColours) {
    game.isHaveGoldMine = true;
    game.goldMineVersion = 1;
    const struct {
        int level, rate;
        const char* price;
        const char* gain;
    } cases[] = {
        {0, 60, "2", "5"},    {1, 60, "2", "5"},    {2, 65, "2", "5"},    {3, 70, "10", "5"},
        {10, 110, "43", "5"}, {11, 115, "48", "6"}, {15, 140, "70", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        player.levelIdleGold = c.level;
        player.goldIdleOnline = c.rate;
        ui->ShowPopup(&headquarters);
        ui->ShowPopup(&goldMine);
        const std::string level = std::to_string(c.level), rate = std::to_string(c.rate);
        EXPECT_EQ(headquarters.m_TxtIdleGoldLv->text, "Lv " + level + "<color=#33ff03> +1");
        EXPECT_EQ(headquarters.m_TxtIdleGoldValue->text,
                  rate + "<color=#33ff03> +" + c.gain + "</color> /min");
        EXPECT_EQ(headquarters.m_TxtIdleGoldUpgradeCost->text, c.price);
        EXPECT_EQ(goldMine.m_TxtIdleGoldLv->text, "Lv " + level + "<color=#2AAF0B> +1");
        EXPECT_EQ(goldMine.m_TxtIdleGoldValue->text,
                  rate + "<color=#2AAF0B> +" + c.gain + "</color> /min");
        EXPECT_EQ(goldMine.m_TxtIdleGoldUpgradeCost->text,
                  std::string("<sprite=\"gold\" index=0>") + c.price);
        // PlainText() drops the sprite tag and leaves the number, such as 43 at level 10.
        EXPECT_EQ(goldMine.m_TxtIdleGoldUpgradeCost->PlainText(), c.price);
        ui->HideAllPopup();
    }
}

// The step from level 3 costs 10. With 1 gold the press sends nothing; AddGold(9) brings exactly
// 10, which is enough, and the open popup updates without being shown again.
TEST_F(BasePopupTest, TheGoldMineNoticesGoldArrivingAndOnlyThenBuys) {
    game.isHaveGoldMine = true;
    game.goldMineVersion = 2;
    player.gold = 1;
    player.levelIdleGold = 3;
    Raise(Events::POPUP_GOLD_MINE);
    ASSERT_TRUE(goldMine.IsActive());
    EXPECT_TRUE(Shown(goldMine.m_IdleGoldNotEnoughObj));
    Press(goldMine.m_BtnIdleGoldUpgrade);
    EXPECT_EQ(Raised(Events::UPGRADE_IDLE_GOLD), 0) << "short of gold the button does nothing";
    player.AddGold(9, "");
    EXPECT_FALSE(Shown(goldMine.m_IdleGoldNotEnoughObj)) << "the popup saw the gold come";
    Press(goldMine.m_BtnIdleGoldUpgrade);
    ASSERT_EQ(Raised(Events::UPGRADE_IDLE_GOLD), 1);
    // The two lists run in parallel, so the position of the event's name is the index of its
    // parameters. The count asserted above makes sure the name is found.
    const Varnel::EventParam& asked = raisedParams[static_cast<size_t>(
        std::ranges::find(raised, Events::UPGRADE_IDLE_GOLD) - raised.begin())];
    EXPECT_EQ(asked.sender, &goldMine);
    // The event carries the price, 10, and then the gain, 5, the same numbers the idle panels show
    // at level 3.
    EXPECT_EQ(asked.p0.As<int>(), 10);
    EXPECT_EQ(asked.p1.As<int>(), 5);
}

// The reward base is the idle rate times ratioGoldRV, but at least minFreeGoldRV: 0 x 30 is raised
// to 250, 100 x 30 gives 3000. rewardAmount is a percentage of that base, so 100 makes both
// rewards equal.
TEST_F(BasePopupTest, TheInterfaceEventsOpenTheirPopupsAndTheRewardsGetTheFreeGoldBase) {
    auto& freeGold = Popup<Varnel::PopupFreeGoldAds>("popup_free_gold_ads");
    auto& progress = Popup<Varnel::PopupProgressReward>("popup_progress_reward");
    auto& setting = Popup<Varnel::PopupSetting>("popup_setting");
    auto& infoGold = Popup<Varnel::PopupInfoGold>("popup_info_gold");
    auto& infoMain = Popup<Varnel::PopupInfoMainCamp>("popup_info_main_camp");
    auto& infoSoldier = Popup<Varnel::PopupInfoSoldiersCamp>("popup_info_soldiers_camp");
    // The events open what these slots hold, so they are filled before the first Raise().
    ui->popupFreeGold = &freeGold;
    ui->popupProgressReward = &progress;
    ui->popupSetting = &setting;
    ui->popupInfoGold = &infoGold;
    ui->popupInfoMainBuilding = &infoMain;
    ui->popupInfoSoldier = &infoSoldier;
    Varnel::GameConfig& config = *Varnel::Pool::Get<Varnel::GameConfig>();
    config.goldOnlineConfig.ratioGoldRV = 30;
    config.goldOnlineConfig.minFreeGoldRV = 250;
    config.progressRewardConfigV1.rewardAmount = 100.0f;
    game.progressRewardVer = 1;

    const struct {
        std::string_view event;
        Varnel::BaseUI* popup;
        int opened;  // "open_treasure" pushed
    } cases[] = {
        {Events::POPUP_GOLD_MINE, &goldMine, 0},
        {Events::POPUP_FREE_GOLD_ADS, &freeGold, 1},
        {Events::POPUP_PROGRESS_REWARD, &progress, 1},
        {Events::POPUP_SETTING, &setting, 0},
        {Events::POPUP_INFO_GOLD, &infoGold, 0},
        {Events::POPUP_INFO_MAIN_BUILDING, &infoMain, 0},
        {Events::POPUP_INFO_BARRACK, &infoSoldier, 0},
    };
    for (const auto& c : cases) {
        // Empties the reports so that the count below is that of this row alone.
        Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->TakeAll();
        Raise(c.event);
        EXPECT_TRUE(c.popup->IsActive()) << c.event;
        EXPECT_TRUE(ui->isShowPopup) << c.event;
        EXPECT_EQ(Count("open_treasure"), c.opened) << c.event;
        ui->HideAllPopup();
    }
    for (const auto& [rate, gold] : {std::pair{0, 250}, std::pair{100, 3000}}) {
        player.goldIdleOnline = rate;
        Raise(Events::POPUP_FREE_GOLD_ADS);
        Raise(Events::POPUP_PROGRESS_REWARD);
        EXPECT_EQ(freeGold.m_GoldReward, gold) << rate;
        EXPECT_EQ(progress.m_GoldReward, gold) << rate << ": 100 % of the same base";
    }
    // The three pointers have different types, so the list's type is spelled out; it could not be
    // deduced from the braces.
    for (Varnel::BaseUI* info :
         std::initializer_list<Varnel::BaseUI*>{&infoGold, &infoMain, &infoSoldier}) {
        auto* popup = dynamic_cast<Varnel::BasePopupUI*>(info);
        EXPECT_FALSE(popup->m_IsZoomOut) << info->GetGameObject().Name();
    }
    EXPECT_TRUE(headquarters.m_IsZoomOut);
    EXPECT_TRUE(goldMine.m_IsZoomOut);
}

// The two settings start in opposite states, so both an on-to-off and an off-to-on press are
// covered. A press writes to the player's record and swaps the on and off objects at once, with
// the popup still open.
TEST_F(BasePopupTest, SoundAndVibrationFlipInTheRecordAndPressedTwiceRestore) {
    auto& setting = Popup<Varnel::PopupSetting>("popup_setting");
    player.isSoundOn = true;
    player.isVibrateOn = false;
    ui->ShowPopup(&setting);
    EXPECT_TRUE(Shown(setting.m_SoundOnObj));
    EXPECT_FALSE(Shown(setting.m_SoundOffObj));
    EXPECT_TRUE(Shown(setting.m_VibrationOffObj));
    Press(setting.m_BtnSound);
    EXPECT_FALSE(player.isSoundOn);
    EXPECT_TRUE(Shown(setting.m_SoundOffObj));
    EXPECT_FALSE(Shown(setting.m_SoundOnObj));
    Press(setting.m_BtnSound);
    EXPECT_TRUE(player.isSoundOn);
    EXPECT_TRUE(Shown(setting.m_SoundOnObj));
    Press(setting.m_BtnVibration);
    EXPECT_TRUE(player.isVibrateOn);
    EXPECT_TRUE(Shown(setting.m_VibrationOnObj));
    EXPECT_FALSE(Shown(setting.m_VibrationOffObj));
    EXPECT_TRUE(setting.IsActive());
}

// The question is hidden on opening, brought up by the new game button and taken back by the No
// button, which must leave no restart requested.
TEST_F(BasePopupTest, NewGameAsksFirstAndKeepPlayingLeavesTheGame) {
    auto& setting = Popup<Varnel::PopupSetting>("popup_setting");
    ui->ShowPopup(&setting);
    EXPECT_FALSE(Shown(setting.m_NewGameConfirmObj));
    Press(setting.m_BtnNewGame);
    EXPECT_TRUE(Shown(setting.m_NewGameConfirmObj));
    Press(setting.m_BtnNewGameNo);
    EXPECT_FALSE(Shown(setting.m_NewGameConfirmObj));
    EXPECT_FALSE(Engine::Application::RestartRequested());
    Press(setting.m_BtnNewGame);
    // Closes with the question still up, to see that the next opening does not bring it back.
    setting.Hide(false);
    ui->ShowPopup(&setting);
    EXPECT_FALSE(Shown(setting.m_NewGameConfirmObj)) << "opened again: the question is asked anew";
    EXPECT_TRUE(setting.IsActive());
}

// Unsets an environment variable for its lifetime.
class ScopedUnset {
public:
    // Keeps the pointer and not a copy of the name, so the name has to outlive the object, as
    // literals do. The value is copied before unsetenv(), which may invalidate what getenv()
    // returned.
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) old_ = value;
        unsetenv(name);
    }
    ~ScopedUnset() {
        // Puts back a variable that was set, even to an empty string; one that was missing stays
        // missing.
        if (old_) setenv(name_, old_->c_str(), 1);
    }
    ScopedUnset(const ScopedUnset&) = delete;
    ScopedUnset& operator=(const ScopedUnset&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The store address takes the id after a question mark or, when it has a query already, after an
// ampersand. The identifier is percent-encoded, so a b&c=d becomes a%20b%26c%3Dd and its own & and
// = cannot split the query.
TEST_F(BasePopupTest, EitherRatingAnswerEndsTheRequestsAndLoveItOpensTheStorePage) {
    const struct {
        const char *store, *identifier, *want;
    } urls[] = {
        {"https://store.example/apps/details", "com.varnel.siegeworks",
         "https://store.example/apps/details?id=com.varnel.siegeworks"},
        {"https://store.example/details?hl=en", "com.varnel.siegeworks",
         "https://store.example/details?hl=en&id=com.varnel.siegeworks"},
        {"https://store.example/d", "a b&c=d", "https://store.example/d?id=a%20b%26c%3Dd"},
    };
    for (const auto& u : urls) {
        EXPECT_EQ(Varnel::PopupRating::StoreUrl(u.store, u.identifier), u.want);
    }

    auto& rating = Popup<Varnel::PopupRating>("popup_rating");
    ui->ShowPopup(&rating);
    Press(rating.m_BtnNoThanks);
    EXPECT_TRUE(player.haveAlreadyRate);
    EXPECT_FALSE(rating.IsActive());

    // Both stay unset to the end of the test, so a program started to open the page finds no
    // desktop to show it on; the log is checked instead.
    const ScopedUnset display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    player.haveAlreadyRate = false;
    ui->ShowPopup(&rating);
    Press(rating.m_BtnLoveIt);
    EXPECT_TRUE(player.haveAlreadyRate);
    EXPECT_FALSE(rating.IsActive());
    EXPECT_TRUE(log.Contains("?id=" + Engine::Application::Info().identifier))
        << "the store's page of this game was asked for";
}

}  // namespace
