/*
 * Drives the barrack build and upgrade popups through game events and button clicks, then checks
 * their labels, their switches and the events they send. The fixture hands both popups to the
 * interface and supplies a small level table; TapBarrack() puts that table on a barrack and raises
 * the event that opens the upgrade popup. Loops that count events clear raisedEvents in each round
 * before the click. The chosen tab lives on in the popup between openings, so the order of taps
 * matters.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "config/barrack_config.h"
#include "config/game_config.h"
#include "config/unit_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/game_object.h"
#include "engine/memory_stored_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/ads/ads_event_args.h"
#include "services/ads/ads_service.h"
#include "services/controller/services_controller.h"
#include "tests/ui/unit_cards_fixture.h"
#include "ui/popup_barrack_build.h"
#include "ui/popup_barrack_upgrade.h"
#include "ui/tab_unit_barrack_ui.h"
#include "ui/tab_upgrade_barrack_ui.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::UnitType;

// A rewarded ad that is always loaded and ends as the test says.
class ScriptedAds final : public Varnel::IAdsService {
public:
    // Not owned, and read anew at each Show(), so a test can change the value it points to between
    // ads. It has to be set before the first ad that has a callback.
    const Varnel::AdsEventArgs* result = nullptr;  // how every ad ends

    std::string GetInfo(Varnel::AdsEnum) const override { return "ScriptedAds"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(Varnel::AdsEnum, Varnel::AdsCallback) override {}
    void Show(Varnel::AdsEnum, Varnel::AdsCallback callback) override {
        // The callback runs before Show() returns, so a test can check the outcome right after the
        // click.
        if (callback) callback(*result);
    }
    void SetOnClick(Varnel::AdsEnum, std::function<void()>) override {}
    bool IsLoaded(Varnel::AdsEnum) const override { return true; }
    void Hide(Varnel::AdsEnum) override {}
    double GetEcpm(Varnel::AdsEnum) const override { return 0.0; }
    float GetBannerHeight() const override { return 0.0f; }
};

bool Shown(const Engine::Component* part) {
    return part->GetGameObject().ActiveSelf();
}

class BarrackPopupsTest : public Testing::UnitCardsTest {
protected:
    BarrackPopupsTest() {
        build = &Popup<Varnel::PopupBarrackBuild>("popup_barrack_build");
        upgrade = &Popup<Varnel::PopupBarrackUpgrade>("popup_barrack_upgrade");
        ui->popupSoldierBuild = build;
        ui->popupSoldierUpgrade = upgrade;
        BuildInterface();
        // levels 0..5: squads 0, 1, 3, 3, 5, 5
        table.unitType = UnitType::Infantry;
        // The index is the barrack's level, and the step to the next level decides the look of the
        // upgrade tab: 2 to 3 keeps a squad of 3 and is a power-up, 3 to 4 goes from 3 to 5 and is
        // a gain in capacity.
        table.squadSize = {0, 1, 3, 3, 5, 5};
        table.upgradeCost = {10, 20, 40, 80, 160, 320};
        table.upgradeTime = {5.0f, 8.0f, 2.5f, 30.0f, 60.0f, 90.0f};
        table.trainTime = {1, 1, 1, 1, 1, 1};
    }

    // Opens the upgrade popup on an infantry barrack of the given level. The order matters:
    // SelectBarrack() comes first, then the test's table takes the place of its config,
    // UpdateInfo() brings the barrack's numbers in line with the table, and the event goes last
    // because it opens the popup on those numbers.
    Varnel::AllyBarrack& TapBarrack(int level) {
        Varnel::AllyBarrack& barrack = SelectBarrack(UnitType::Infantry, level);
        barrack.barrackConfig = &table;
        barrack.m_MaxLevel = table.maxIndex();
        barrack.UpdateInfo();
        Varnel::EventController::RaiseEvent(Events::BARRACK_SELECTED, Varnel::EventParam(&barrack));
        return barrack;
    }
    Varnel::TabUpgradeBarrackUI& UpgradeTab() { return *upgrade->m_TabUpgrade; }
    Varnel::TabUnitBarrackUI& UnitTab() { return *upgrade->m_TabUnit; }

    Varnel::PopupBarrackBuild* build = nullptr;
    Varnel::PopupBarrackUpgrade* upgrade = nullptr;
    Varnel::BarrackConfig table;
};

// Steps over the price by one: 49 of 50 gold leaves the popup open with no event, while 50 sends
// one BUILD_BARRACK and closes it, so gold equal to the price is enough. The 12.7 seconds are cut
// to 12, not rounded to 13.
TEST_F(BarrackPopupsTest, TheBuildPopupShowsWholeSecondsAndBuildsOnlyWithTheGold) {
    Varnel::AllyBarrack& slot = SelectBarrack(UnitType::Archer, 0);
    slot.upgradeTime = 12.7f;
    slot.upgradeCost = 50;
    for (const int gold : {49, 50}) {
        player.gold = gold;
        raisedEvents.clear();
        Varnel::EventController::RaiseEvent(Events::BUILD_SLOT_SELECTED, Varnel::EventParam(&slot));
        ASSERT_TRUE(build->IsActive());
        EXPECT_EQ(group->allyBarrackSelected, &slot);
        EXPECT_EQ(build->m_TxtBuildTime->text, "Build Time <color=#33ff03>12</color>s");
        EXPECT_EQ(build->m_TxtCost->text, "50");
        EXPECT_EQ(build->m_ImgType->sprite, slot.barrackConfig->spriteBarrack);
        EXPECT_EQ(build->kindLabel->text, "Trains Archer") << "the kind it will train";
        EXPECT_EQ(build->m_NotEnoughObj->ActiveSelf(), gold < 50) << gold;
        build->m_BtnBuild->Click();
        EXPECT_EQ(Events(Events::BUILD_BARRACK).size(), gold < 50 ? 0u : 1u) << gold;
        EXPECT_EQ(build->IsActive(), gold < 50) << "built: closed as by the player";
    }
}

// Level 3 grows the squad from 3 to 5, level 2 keeps it at 3 and level 5 has no next step. The
// order of the rows matters: the level 5 row expects the power-up icon that the level 2 row before
// it has switched on.
TEST_F(BarrackPopupsTest, TheUpgradeTabShowsTheNextStepOfEachBarrackState) {
    const struct {
        int level;
        const char* capacity;
        const char* time;
        const char* picture;
        bool powerIcon, maximum;
    } cases[] = {
        {3, "Capacity: 3 > 5", "Upgrade Time 30s", "infantry_upgrade", false, false},
        {2, "Power Up!!", "Upgrade Time 2.5s", "infantry_power_up", true, false},
        {5, "Capacity: 5", nullptr, nullptr, true, true},  // the power-up look of before stays
    };
    player.gold = 1000;
    for (const auto& c : cases) {
        Varnel::AllyBarrack& barrack = TapBarrack(c.level);
        Varnel::TabUpgradeBarrackUI& tab = UpgradeTab();
        ASSERT_TRUE(tab.IsActive()) << "the upgrade tab comes first";
        EXPECT_EQ(tab.m_TxtCapacity->text, c.capacity) << c.level;
        // Null marks what a row does not check: at the maximum there is no next step to time or
        // picture.
        if (c.time) {
            EXPECT_EQ(tab.m_TxtUpgradeTime->text, c.time) << c.level;
        }
        if (c.picture) {
            EXPECT_EQ(tab.m_ImgGroupUnit->sprite, c.picture) << c.level;
        }
        EXPECT_EQ(tab.m_TxtUpgradeCost->text, std::to_string(barrack.upgradeCost)) << c.level;
        EXPECT_EQ(tab.m_PowerUpIconObj->ActiveSelf(), c.powerIcon) << c.level;
        EXPECT_EQ(tab.m_UpgradeIconObj->ActiveSelf(), !c.powerIcon) << c.level;
        EXPECT_EQ(tab.m_LabelMaximumObj->ActiveSelf(), c.maximum) << c.level;
        EXPECT_EQ(tab.m_GroupBtnUpgradeObj->ActiveSelf(), !c.maximum) << "no upgrade to ask for";
        ui->HideAllPopup();
    }
}

// The gold button gives way to the ad button when ads are switched on and the upgrade cannot be
// bought, for want of gold or because one is running. The disabled overlay follows the second
// condition alone, so with ads off and too little gold the gold button stays, disabled.
TEST_F(BarrackPopupsTest, TheUpgradeButtonsFollowGoldUpgradingAndTheAdSwitch) {
    const struct {
        bool enough, upgrading, byAds;
        bool gold, ads, disabled;
    } cases[] = {
        {true, false, false, true, false, false}, {true, false, true, true, false, false},
        {false, false, false, true, false, true}, {false, false, true, false, true, true},
        {true, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        game.isUpgradeBarrackByAds = c.byAds;
        // 40 is the table's price at level 2, so 39 is one short.
        player.gold = c.enough ? 40 : 39;
        Varnel::AllyBarrack& barrack = TapBarrack(2);
        // Set after the popup has opened, so UpdateGold() is needed to bring the buttons up to
        // date.
        barrack.isUpgrading = c.upgrading;
        upgrade->UpdateGold();
        Varnel::TabUpgradeBarrackUI& tab = UpgradeTab();
        const auto row = ::testing::Message() << c.enough << c.upgrading << c.byAds;
        EXPECT_EQ(Shown(tab.m_BtnUpgradeByGold), c.gold) << row;
        EXPECT_EQ(Shown(tab.m_BtnUpgradeByAds), c.ads) << row;
        EXPECT_EQ(tab.m_DisableUpgradeObj->ActiveSelf(), c.disabled) << row;
        raisedEvents.clear();
        // Clicked in the rows where it is hidden too: no event may come out of it there.
        tab.m_BtnUpgradeByGold->Click();
        EXPECT_EQ(Events(Events::UPGRADE_BARRACK).size(), c.enough && !c.upgrading ? 1u : 0u)
            << row;
        ui->HideAllPopup();
    }
}

// An upgrade paid by gold closes the popup and reports a full-screen ad under the popup's name,
// while the close button reports none. The second opening shows that m_IsAllowShowInter does not
// carry over from the first.
TEST_F(BarrackPopupsTest, TheGoldUpgradeClosesThePopupWithAnInterstitialOffered) {
    player.gold = 1000;
    TapBarrack(2);
    UpgradeTab().m_BtnUpgradeByGold->Click();
    EXPECT_FALSE(upgrade->IsActive());
    const auto sent = Events(Events::UPGRADE_BARRACK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]->param.p0.As<bool>()) << "paid by gold";
    EXPECT_EQ(sent[0]->param.sender, &UpgradeTab());
    EXPECT_EQ(Reported("show_full_ad"), std::vector<std::string>{"PopupBarrackUpgrade"});

    TapBarrack(2);
    EXPECT_FALSE(upgrade->m_IsAllowShowInter) << "each opening starts without the offer";
    upgrade->m_BtnClose->Click();
    EXPECT_EQ(Reported("show_full_ad").size(), 1u) << "a plain close offers none";
}

// Ends the rewarded ad in three ways and expects an UPGRADE_BARRACK event from the watched one
// alone. Gold is 0 throughout, which together with the ad switch puts the ad button in the gold
// button's place. The skipped and failed rows leave the popup open for the next tap.
TEST_F(BarrackPopupsTest, TheAdUpgradeRaisesTheLevelWithoutGoldOnlyWhenTheAdWasWatched) {
    Varnel::AdsEventArgs result = Varnel::AdsEventArgs::DONE_NO_SKIP;
    Engine::MemoryStoredSettings store;
    auto& services = Make("Services").AddComponent<Varnel::ServicesController>();
    Varnel::ServicesDef def;
    def.store = &store;
    def.security = {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
                    "00112233445566778899aabbccddeeff",
                    {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
    // The service keeps a pointer to this test's result, so the assignment in the loop below
    // decides how the next ad ends. The start is reported as successful before the service is
    // handed over.
    def.startAds = [&result](const Varnel::ServicesConfig&, std::function<void(bool)> afterInit) {
        auto made = std::make_unique<ScriptedAds>();
        made->result = &result;
        afterInit(true);
        return made;
    };
    def.defaultServerUrl = "http://127.0.0.1:1/helper/get_time_utc";  // refused at once
    services.Setup(def);
    services.LocateController();
    services.BehaviourAwake();  // installs the ad service
    game.isUpgradeBarrackByAds = true;
    player.gold = 0;
    const struct {
        const char* name;
        Varnel::AdsEventArgs result;
        bool upgraded;
    } cases[] = {
        {"skipped", Varnel::AdsEventArgs::DONE_SKIP, false},
        {"failed", Varnel::AdsEventArgs::FAIL, false},
        {"watched", Varnel::AdsEventArgs::DONE_NO_SKIP, true},
    };
    for (const auto& c : cases) {
        TapBarrack(2);
        Varnel::TabUpgradeBarrackUI& tab = UpgradeTab();
        ASSERT_TRUE(Shown(tab.m_BtnUpgradeByAds)) << "gold is short";
        ASSERT_FALSE(Shown(tab.m_BtnUpgradeByGold));
        raisedEvents.clear();
        const auto rewards = Reported("show_reward_ad");
        result = c.result;
        tab.m_BtnUpgradeByAds->Click();
        const auto sent = Events(Events::UPGRADE_BARRACK);
        ASSERT_EQ(sent.size(), c.upgraded ? 1u : 0u) << c.name;
        EXPECT_EQ(upgrade->IsActive(), !c.upgraded) << c.name << ": the popup stays";
        EXPECT_EQ(player.gold, 0);
        // Without an upgrade the list is empty, and sent[0] below would read past its end.
        if (!c.upgraded) continue;
        EXPECT_FALSE(sent[0]->param.p0.As<bool>()) << "not paid by gold";
        EXPECT_EQ(Reported("show_reward_ad").back(), "POPUP_UPGRADE_BARRACK");
    }
}

// Hit points and damage are those of the unit's own level, the price that of the level less the
// offset: 7 - 3 = 4 in the second row. With both switches on in the third row the price is that of
// level 7 again, and the level labels gain +30 while the statistics stay at level 7.
TEST_F(BarrackPopupsTest, TheUnitTabShowsTheKindsStatisticsAndPrice) {
    const Varnel::UnitConfig& row =
        *config.GetUnitConfig(UnitType::Infantry, true, true, player.level);
    const struct {
        int level, offset;
        bool resetAll, boosted;
        int priceLevel;
        const char* levelText;
    } cases[] = {
        {7, 0, false, false, 7, "Lv 7"},
        {7, 3, false, false, 4, "Lv 7"},
        {7, 3, true, true, 7, "Lv 7<color=#2AAF0B> +30"},
    };
    for (const auto& c : cases) {
        player.GetUnit(UnitType::Infantry, true).SetLevel(c.level);
        player.dictAllyUnitLevelOffset.GetOrAdd(UnitType::Infantry, [] { return 0; }) = c.offset;
        game.isResetAllNextLevel = c.resetAll;
        idle->isBoosterLevelUnit = c.boosted;
        Varnel::AllyBarrack& barrack = TapBarrack(3);
        upgrade->OnSelectTab(Varnel::BarrackTabSelect::Unit);
        Varnel::TabUnitBarrackUI& tab = UnitTab();
        ASSERT_TRUE(tab.IsActive());
        EXPECT_FALSE(UpgradeTab().IsActive());
        EXPECT_EQ(tab.m_TxtUnitLv2->text, c.levelText);
        // The + 3 steps over "Lv " to the part both labels share, so "Lv 7" gives "Lv: 7".
        EXPECT_EQ(tab.m_TxtUnitLv->text, std::string("Lv: ") + (c.levelText + 3));
        EXPECT_EQ(tab.m_TxtUnitHP->text,
                  std::to_string(row.Hitpoint(c.level, game.isDataUpgradeAllyV2)));
        EXPECT_EQ(tab.m_TxtUnitDamage->text,
                  std::to_string(row.Attack(c.level, game.isDataUpgradeAllyV2)));
        EXPECT_EQ(tab.m_TxtUnitNumb->text, std::to_string(barrack.squadSize));
        EXPECT_EQ(tab.m_UpgradeCost, Varnel::UnitConfig::UpgradeCost(c.priceLevel)) << c.offset;
        EXPECT_EQ(tab.m_TxtUnitName->text, "Footman");
        ui->HideAllPopup();
    }
    EXPECT_EQ(upgrade->m_TabSelected, Varnel::BarrackTabSelect::Unit);
}

// The speed is divided by 100 and rounded up: 350 gives 3.5 and shows 4, 300 shows 3 exactly, 301
// gives 3.01 and shows 4.
TEST_F(BarrackPopupsTest, SpeedIsShownInWholeHundredthsRoundedUp) {
    Varnel::UnitConfig row = *config.GetUnitConfig(UnitType::Infantry, true, true, player.level);
    TapBarrack(1);
    upgrade->OnSelectTab(Varnel::BarrackTabSelect::Unit);
    // Set after the tab is opened; UpdateInfo() then has to work from this pointer and not look
    // the row up again.
    UnitTab().m_UnitConfig = &row;
    const std::pair<float, const char*> cases[] = {{350.0f, "4"}, {300.0f, "3"}, {301.0f, "4"}};
    for (const auto& [speed, shown] : cases) {
        row.moveSpeed = speed;
        UnitTab().UpdateInfo();
        EXPECT_EQ(UnitTab().m_TxtUnitSpeed->text, shown) << speed;
    }
}

// goldFor is the number of levels the gold pays for exactly, with 0 meaning one gold short of a
// single level. In x10 mode the tab offers what the gold buys, from 1 to 10 levels: gold for 4
// offers 4, for 12 offers 10, and for 0 shows the price of 1 but sells nothing. With the mode off,
// gold for 4 offers 1.
TEST_F(BarrackPopupsTest, TheX10ModeOnTheUnitTabBuysWhatTheGoldAffords) {
    game.isButtonUpgradeUnitInBarrack = true;
    game.isHaveButtonX10 = true;
    // Read once for all the rows, so the expected prices hold only while a sent UNIT_UPGRADE
    // leaves the unit's level as it is.
    const int priceLevel = player.GetLevelUnit(UnitType::Infantry, true) -
                           player.GetUnitLevelOffset(UnitType::Infantry);
    const auto price = [&](int count) {
        int sum = 0;
        for (int k = 0; k < count; ++k) sum += Varnel::UnitConfig::UpgradeCost(priceLevel + k);
        return sum;
    };
    const struct {
        bool x10;
        int goldFor, levels;
        const char* text;
    } cases[] = {
        {false, 4, 1, "Upgrade"},    {true, 0, 1, "Upgrade"},        {true, 1, 1, "Upgrade"},
        {true, 4, 4, "Upgrade x 4"}, {true, 12, 10, "Upgrade x 10"},
    };
    for (const auto& c : cases) {
        // Starts from the opposite mode, because the click on the x10 button below turns it into
        // the one wanted.
        player.isUpgradeX10On = !c.x10;
        player.gold = c.goldFor == 0 ? price(1) - 1 : price(c.goldFor);
        TapBarrack(1);
        upgrade->OnSelectTab(Varnel::BarrackTabSelect::Unit);
        Varnel::TabUnitBarrackUI& tab = UnitTab();
        ASSERT_TRUE(Shown(tab.m_BtnUpgradeUnit));
        ASSERT_TRUE(tab.m_X10UpgradeObj->ActiveSelf());
        tab.m_BtnX10->Click();  // the switch flips the saved mode
        ASSERT_EQ(player.isUpgradeX10On, c.x10);
        EXPECT_EQ(tab.m_CbkX10Obj->ActiveSelf(), c.x10);
        EXPECT_EQ(tab.m_TxtUpgrade->text, c.text) << c.goldFor;
        EXPECT_EQ(tab.m_TxtCost->text, std::to_string(price(c.levels))) << c.goldFor;
        EXPECT_EQ(tab.m_NotEnoughObj->ActiveSelf(), c.goldFor == 0);
        raisedEvents.clear();
        // Reports add up over the rows, so the check compares with the count from just before the
        // click.
        const int analytics = Count("upgrade_unit_in_barrack");
        tab.m_BtnUpgradeUnit->Click();
        const auto sent = Events(Events::UNIT_UPGRADE);
        ASSERT_EQ(sent.size(), c.goldFor == 0 ? 0u : 1u) << c.goldFor;
        EXPECT_EQ(Count("upgrade_unit_in_barrack"), analytics + (c.goldFor == 0 ? 0 : 1));
        if (sent.empty()) continue;
        EXPECT_EQ(sent[0]->param.p1.As<int>(), price(c.levels)) << c.goldFor;
        EXPECT_EQ(sent[0]->param.p2.As<int>(), c.levels) << c.goldFor;
        ui->HideAllPopup();
    }
}

// Show() on an open popup must not hook up the buttons a second time: two listeners would turn one
// click into two upgrades. The second half switches tabs, closes and taps again to see the choice
// of tab kept.
TEST_F(BarrackPopupsTest, ShowingTheUpgradePopupTwiceGivesOneResultAndKeepsTheTab) {
    player.gold = 1000;
    TapBarrack(3);
    const std::string once = UpgradeTab().m_TxtCapacity->text;
    upgrade->Show();
    EXPECT_EQ(UpgradeTab().m_TxtCapacity->text, once);
    EXPECT_EQ(UpgradeTab().m_BtnUpgradeByGold->onClick.ListenerCount(), 1u);
    EXPECT_TRUE(UpgradeTab().IsActive());
    EXPECT_FALSE(UnitTab().IsActive());
    EXPECT_TRUE(upgrade->m_TabUpgradeSelectObj->ActiveSelf());
    EXPECT_TRUE(Shown(upgrade->m_BtnTabUnit)) << "the other tab's button is the one shown";
    EXPECT_FALSE(Shown(upgrade->m_BtnTabUpgrade));

    upgrade->m_BtnTabUnit->Click();
    upgrade->m_BtnClose->Click();
    TapBarrack(3);
    EXPECT_TRUE(UnitTab().IsActive()) << "the tab is kept between openings";
    EXPECT_TRUE(Shown(upgrade->m_BtnTabUpgrade));
    EXPECT_TRUE(Shown(upgrade->m_LabelUpgrade));
    EXPECT_FALSE(Shown(upgrade->m_LabelUnit));

    upgrade->m_TabUnit->m_BtnChangeUnit->Click();
    EXPECT_EQ(std::ranges::count(raised, std::string(Events::POPUP_CHOOSE_SPAWN_UNIT)), 1);
}

}  // namespace
