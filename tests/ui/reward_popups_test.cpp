/*
 * Plays the reward popups from opening to payout: each is filled with an amount, its buttons are
 * pressed while the ad service is scripted, and the gold events, analytics and closing that follow
 * are compared. RewardPopupTest clones five popups and assigns them to the interface, and a table
 * of flows runs through each ad outcome with the coin effect off and on. Flying coins hold the
 * gold back, so frames must run before the payout is read, unless a quit or pause forces it.
 * Further cases cover amounts at the top of the range and texts that depend on the group's
 * features.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "config/game_config.h"
#include "config/online_gold_config.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "tests/ui/popup_fixture.h"
#include "ui/booster_popups.h"
#include "ui/group_text.h"
#include "ui/popup_free_gold_ads.h"
#include "ui/popup_offline_idle.h"
#include "ui/popup_progress_reward.h"
#include "ui/reward_gold.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Testing::AdOutcome;
using Testing::RaisedGold;

// The largest 32-bit int, and the value at which the gold amounts below are expected to stop.
constexpr int kMax = 2147483647;

class RewardPopupTest : public Testing::PopupTest {
protected:
    // The references are bound here by cloning templates. That works because the base fixture is
    // constructed first and has registered the component types by then.
    RewardPopupTest()
        : offline(Popup<Varnel::PopupOfflineIdle>("popup_offline_idle")),
          progress(Popup<Varnel::PopupProgressReward>("popup_progress_reward")),
          freeGold(Popup<Varnel::PopupFreeGoldAds>("popup_free_gold_ads")),
          goldBooster(Popup<Varnel::PopupBoosterGoldIdle>("popup_booster_gold")),
          unitBooster(Popup<Varnel::PopupBoosterLevelUnit>("popup_booster_unit_level")) {
        // Version 1 goes with progressRewardConfigV1, the record filled in below.
        game.progressRewardVer = 1;
        Varnel::ProgressRewardConfig& reward =
            Varnel::Pool::Get<Varnel::GameConfig>()->progressRewardConfigV1;
        // The amount is a percentage and the ad amount a factor: Setup(1000) offers 500, or 500 *
        // 3 = 1500 after a watched ad.
        reward.rewardAmount = 50.0f;
        reward.watchAdsRewardAmount = 3;
        ui->popupOfflineIdle = &offline;
        ui->popupProgressReward = &progress;
        ui->popupFreeGold = &freeGold;
        ui->popupBoosterGoldIdle = &goldBooster;
        ui->popupBoosterLevelUnit = &unitBooster;
    }

    // Two seconds make 120 frames, enough for the coins of each flow to land.
    void Frames(double seconds) { RunFrames(static_cast<int>(seconds * 60.0), 1.0f / 60.0f); }

    Varnel::PopupOfflineIdle& offline;
    Varnel::PopupProgressReward& progress;
    Varnel::PopupFreeGoldAds& freeGold;
    Varnel::PopupBoosterGoldIdle& goldBooster;
    Varnel::PopupBoosterLevelUnit& unitBooster;
};

// One player's way through a reward popup, and what it must give.
struct Flow {
    const char* name;
    std::function<void()> play;    // opens the popup and presses its buttons
    bool isAd;                     // a rewarded ad decides; else the ad outcome must not matter
    bool isFlownAlways;            // the popup's own coins fly, whatever the game's switch
    std::vector<RaisedGold> gold;  // when the ad is watched (or none is asked for)
    std::vector<std::string> analytics;
    int ratingChecks;
    const char* boosterEvent;  // raised after a watched ad, or null
    bool isOpenAfterReward;    // the popup is still open once the reward came
};

TEST_F(RewardPopupTest, EachRewardFlowPaysItsGoldOnceWithItsSourceOnlyForAWatchedAd) {
    // Fills the popup with 700 gold for 7200 s away, so continuing must pay 700 and the double
    // 1400. The first two rows use this lambda by reference, so it has to live as long as the
    // table does.
    const auto offlineShow = [this] {
        ui->ShowPopup(ui->popupOfflineIdle, [this] { offline.Setup(700, 7200, 1.0f); });
    };
    const Flow flows[] = {
        {"offline continue",
         [&] {
             offlineShow();
             Press(offline.m_BtnContinue);
         },
         false,
         false,
         {{700, "OfflineGold"}},
         {"collect_welcome_back"},
         1,
         nullptr,
         false},
        {"offline x2 then collect",
         [&] {
             offlineShow();
             Press(offline.m_BtnGetx2);
             // The collect button shows only once the ad was watched. After a skipped or failed ad
             // the press is left out, because Press reports a hidden button as a failure.
             if (Shown(&offline.m_BtnCollect->GetGameObject())) Press(offline.m_BtnCollect);
         },
         true,
         false,
         {{1400, "OfflineGold"}},
         {"show_reward_ad", "watch_ads_welcome_back"},
         1,
         nullptr,
         false},
        {"progress collect",
         [this] {
             // This row logs show_full_ad yet is not marked as an ad flow: the full-screen ad does
             // not decide the reward, and the 500 are expected under all three outcomes.
             ui->ShowPopup(ui->popupProgressReward, [this] { progress.Setup(1000); });
             Press(progress.m_BtnCollect);
         },
         false,
         true,
         {{500, "ProgressReward"}},
         {"show_full_ad", "click_btn_collect_progress"},
         1,
         nullptr,
         false},
        {"progress x3",
         [this] {
             // The same offer through the ad button pays three times as much and under a source
             // name of its own, so the two claims can be told apart.
             ui->ShowPopup(ui->popupProgressReward, [this] { progress.Setup(1000); });
             Press(progress.m_BtnGetx2);
         },
         true,
         true,
         {{1500, "ProgressReward_Ads"}},
         {"show_reward_ad", "reward_ad_progress"},
         1,
         nullptr,
         false},
        {"free gold",
         [this] {
             ui->ShowPopup(ui->popupFreeGold, [this] { freeGold.Setup(300); });
             Press(freeGold.m_BtnWatchVideo);
         },
         true,
         false,
         {{300, "FreeGoldAds"}},
         {"show_reward_ad", "watch_ads_treasure"},
         0,
         nullptr,
         false},
        {"free gold declined",
         [this] {
             // Without an ad this row counts as rewarded below. With an empty gold list, that
             // means just its analytics event is expected.
             ui->ShowPopup(ui->popupFreeGold, [this] { freeGold.Setup(300); });
             Press(freeGold.m_BtnDecline);
         },
         false,
         false,
         {},
         {"decline_treasure"},
         0,
         nullptr,
         false},
        {"gold booster",
         [this] {
             // A booster pays no gold. Its reward is the event named in the row, expected once
             // after a watched ad and not at all otherwise.
             ui->ShowPopup(ui->popupBoosterGoldIdle);
             Press(goldBooster.m_BtnWatchAds);
         },
         true,
         false,
         {},
         {"show_reward_ad"},
         0,
         Events::BOOSTER_IDLE_GOLD.data(),
         false},
        {"unit-level booster",
         [this] {
             ui->ShowPopup(ui->popupBoosterLevelUnit);
             Press(unitBooster.m_BtnWatchAds);
         },
         true,
         false,
         {},
         {"show_reward_ad"},
         0,
         Events::BOOSTER_UNIT_LEVEL.data(),
         false},
    };
    Varnel::BaseUI* popups[] = {&offline, &progress, &freeGold, &goldBooster, &unitBooster};
    for (const Flow& flow : flows) {
        for (const AdOutcome outcome :
             {AdOutcome::Watched, AdOutcome::Skipped, AdOutcome::Failed}) {
            for (const bool isEffect : {false, true}) {
                const std::string label = fmt::format("{}, ad {}, coin effect {}", flow.name,
                                                      static_cast<int>(outcome), isEffect);
                // Each round has to start clean: the events with their payloads, the pending
                // analytics and the ad outcome would otherwise carry over.
                // progressRewardWaitForClaim is set again because a claim clears it.
                raised.clear();
                raisedParams.clear();
                Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->TakeAll();
                ads->outcome = outcome;
                game.isHaveGoldRewardEffect = isEffect;
                player.progressRewardWaitForClaim = true;
                flow.play();
                // A flow that no ad decides must give the same result whether the scripted ad is
                // watched, skipped or failed.
                const bool isRewarded = !flow.isAd || outcome == AdOutcome::Watched;
                // Coins need a reward, an amount and a switch. The progress reward flies even with
                // the coin effect off, the free gold just with it on.
                const bool isFlying =
                    isRewarded && !flow.gold.empty() && (flow.isFlownAlways || isEffect);
                if (isFlying) {
                    EXPECT_TRUE(Gold().empty()) << label << ": the gold waits for the coins";
                }
                Frames(2.0);
                // Comparing the whole list catches a second payout as well as a wrong amount or
                // source.
                EXPECT_EQ(Gold(), isRewarded ? flow.gold : std::vector<RaisedGold>{}) << label;
                EXPECT_EQ(Raised(Events::CHECK_RATING), isRewarded ? flow.ratingChecks : 0)
                    << label;
                if (flow.boosterEvent) {
                    EXPECT_EQ(Raised(flow.boosterEvent), isRewarded ? 1 : 0) << label;
                }
                std::vector<std::string> names;
                for (const auto& event : Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending()) {
                    names.push_back(event.name);
                }
                // A skipped or failed ad must leave no analytics at all, not even show_reward_ad.
                EXPECT_EQ(names, isRewarded ? flow.analytics : std::vector<std::string>{}) << label;
                // The name is wrapped in a string_view to compare its text; == on two char
                // pointers would compare addresses.
                const bool isStillOpen =
                    !isRewarded && flow.isAd && std::string_view(flow.name) != "free gold";
                bool isOpen = false;
                for (Varnel::BaseUI* popup : popups) isOpen = isOpen || popup->IsActive();
                EXPECT_EQ(isOpen, isRewarded ? flow.isOpenAfterReward : isStillOpen)
                    << label << ": a skipped offer stays open; the free gold closed before its ad";
                // Closes an offer left open by a skipped or failed ad, so that it cannot count as
                // open in the next round.
                ui->HideAllPopup();
            }
        }
    }
}

TEST_F(RewardPopupTest, OfflineGoldShowsTheCappedTimeAndTheDoubleIsCollectedOnce) {
    ui->ShowPopup(&offline, [this] { offline.Setup(1234, 7200, 1.0f); });
    EXPECT_EQ(offline.m_TxtTime->text, "02:00:00");
    EXPECT_EQ(offline.m_TxtGold->text, "1234");
    EXPECT_TRUE(Shown(offline.m_ProgressObj));
    EXPECT_FALSE(Shown(offline.m_CollectObj));
    // The ad outcome is still the default, Watched, so this press doubles 1234 to 2468 and swaps
    // the progress part for the collect part. Nothing is paid until the collect button is pressed.
    Press(offline.m_BtnGetx2);
    EXPECT_EQ(offline.m_TxtGold->text, "2468");
    EXPECT_FALSE(Shown(offline.m_ProgressObj));
    EXPECT_TRUE(offline.IsActive()) << "open for the player to collect the double";
    EXPECT_TRUE(Gold().empty());
    Press(offline.m_BtnCollect);
    // Click is called directly, since Press would report the button of a closed popup as inactive.
    offline.m_BtnCollect->Click();  // a second tap on a closed popup pays nothing more
    EXPECT_EQ(Gold(), (std::vector<RaisedGold>{{2468, "OfflineGold"}}));
}

TEST_F(RewardPopupTest, TheProgressRewardStopsWaitingBeforeItsCoinsLandAndClosesASecondLater) {
    // With the time scale at 0.5 the popup must still close after one second of real time, so both
    // rounds use the same frame counts.
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        raised.clear();
        raisedParams.clear();
        scene.GetTime().SetTimeScale(scale);
        player.progressRewardWaitForClaim = true;
        ui->ShowPopup(&progress, [this] { progress.Setup(1000); });
        EXPECT_EQ(progress.m_TxtGold->text, "500");
        EXPECT_EQ(progress.m_TxtGoldVideo->text, "Get x3");
        Press(progress.m_BtnCollect);
        EXPECT_FALSE(player.progressRewardWaitForClaim) << "cleared at the claim";
        EXPECT_TRUE(Gold().empty());
        EXPECT_FALSE(Shown(&progress.m_BtnCollect->GetGameObject()));
        EXPECT_FALSE(Shown(&progress.m_BtnGetx2->GetGameObject()));
        // 57 frames are 0.95 s and the 4 after them make about 1.02 s, so the closing has to fall
        // between the two checks.
        RunFrames(57, 1.0f / 60.0f);
        EXPECT_TRUE(progress.IsActive()) << "still open just before a second of real time";
        RunFrames(4, 1.0f / 60.0f);
        EXPECT_FALSE(progress.IsActive()) << "closed a second of real time after the claim";
        // At a scale of 0.5 these 3 s move scaled time on by just 1.5 s.
        Frames(3.0);
        EXPECT_EQ(Gold(), (std::vector<RaisedGold>{{500, "ProgressReward"}}));
    }
}

TEST_F(RewardPopupTest, AQuitOrPauseDuringAFlightPaysTheGoldAtOnceAndAsksForASave) {
    game.isHaveGoldRewardEffect = true;
    // The pause comes first because it can be undone before the next round; nothing here takes
    // back a quit.
    for (const bool isQuit : {false, true}) {
        SCOPED_TRACE(isQuit);
        raised.clear();
        raisedParams.clear();
        ui->ShowPopup(&offline, [this] { offline.Setup(900, 3600, 0.5f); });
        Press(offline.m_BtnContinue);
        // Three frames are 0.05 s, too short for the coins to land, so the gold is still owed when
        // the interruption comes.
        RunFrames(3, 1.0f / 60.0f);
        ASSERT_TRUE(Gold().empty()) << "the coins are still flying";
        if (isQuit) {
            loop.Quit();
        } else {
            loop.SetPaused(true);
        }
        EXPECT_EQ(Gold(), (std::vector<RaisedGold>{{900, "OfflineGold"}}));
        // The iterators compare by position in the event record, so a smaller one means an earlier
        // event. Without a save the second would be end() and the order check would hold by
        // itself, which is why the save is also checked on its own.
        const auto gold = std::ranges::find(raised, Events::ADD_GOLD);
        const auto save = std::ranges::find(raised, Varnel::EventList::SAVE_DATA);
        EXPECT_TRUE(gold < save) << "the gold is in the record before it is saved";
        EXPECT_NE(save, raised.end());
        if (!isQuit) loop.SetPaused(false);
        // Lets the rest of the flight time pass, so that a late landing would show up as a second
        // payment.
        Frames(2.0);
        EXPECT_EQ(Gold().size(), 1u) << "the landed flight pays nothing more";
    }
}

TEST_F(RewardPopupTest, AmountsNearTheTopStayInsideTheGoldRange) {
    Varnel::OnlineGoldConfig config;
    // With these values an idle rate of 100 is expected to offer 30 * 100 = 3000, while a rate of
    // 0 falls back to the least offer of 200.
    config.ratioGoldRV = 30;
    config.minFreeGoldRV = 200;
    const struct {
        // 64 bits hold the products before any limit: 2^30 * 3 is 3221225472, well above kMax.
        int64_t got, want;
        const char* what;
    } cases[] = {
        {Varnel::RewardGold::Times(kMax - 5, 2), kMax, "offline x2"},
        {Varnel::RewardGold::Times(1 << 30, 3), kMax, "x watchAdsRewardAmount"},
        {Varnel::RewardGold::Sum(kMax - 10, kMax), kMax, "gold + reward"},
        {Varnel::RewardGold::Percent(250.0f, kMax), kMax, "rewardAmount above 100"},
        {Varnel::RewardGold::Percent(50.0f, 1001), 500, "truncated"},
        {Varnel::RewardGold::FreeGold(config, 0), 200, "no idle gold: the least offer"},
        {Varnel::RewardGold::FreeGold(config, 100), 3000, "30 minutes of idle gold"},
        {Varnel::RewardGold::FreeGold(config, kMax), kMax, "a rate near the top"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    // Both amounts sit just below the top. The offline gold doubles to 4294967292 and must stop at
    // kMax, and adding it to the player's gold must not take the counter past kMax either.
    player.gold = kMax - 100;
    ui->ShowPopup(&offline, [this] { offline.Setup(kMax - 1, 7200, 1.0f); });
    Press(offline.m_BtnGetx2);
    EXPECT_EQ(offline.m_OfflineGold, kMax);
    game.isHaveGoldRewardEffect = true;
    Press(offline.m_BtnCollect);
    Frames(2.0);
    EXPECT_EQ(Gold(), (std::vector<RaisedGold>{{kMax, "OfflineGold"}}));
    EXPECT_EQ(hud->m_TxtGoldMainScreen->text, std::to_string(kMax)) << "the counter's end value";
}

}  // namespace

// The texts speak of what the player's group has: the mine only where it stands on the stage.
TEST_F(RewardPopupTest, TheOfflineGoldNamesTheMineOnlyWhereTheStageHasOne) {
    const auto* earned = offline.GetGameObject().GetComponentInChildren<Varnel::GroupText>(true);
    ASSERT_NE(earned, nullptr);
    const struct {
        bool mine;
        int version;
        const char* text;
    } cases[] = {{false, 2, "your camp earned"},
                 {true, 1, "your camp earned"},
                 {true, 2, "your mine earned"}};
    // The mine is named only when the switch is on and the version is 2; version 1 with the switch
    // on still speaks of the camp. The popup is hidden and shown again after each change, so the
    // text read is that of a fresh showing.
    for (const auto& c : cases) {
        game.isHaveGoldMine = c.mine;
        game.goldMineVersion = c.version;
        offline.Hide(false);
        offline.Show();
        EXPECT_EQ(earned->GetComponent<Engine::Label>()->text, c.text) << c.mine << c.version;
        EXPECT_EQ(earned->GetGameObject().Name(), "Earned");
    }
}

TEST_F(RewardPopupTest, AGroupTextShowsOnlyTheLinesOfTheFeaturesTheGroupHas) {
    auto& text = Make("Text").AddComponent<Varnel::GroupText>();
    using F = Varnel::GroupFeature;
    // There is one line more than there are features. The last line has no tag of its own and must
    // show for either group, as the Always line does.
    text.lines = {"base", "x10", "coins", "gift", "mine", "no mine", "untagged"};
    text.features = {F::Always,         F::ButtonX10, F::EnemyCoinDrop,
                     F::ProgressReward, F::GoldMine,  F::NoGoldMine};
    // A default Game has none of the tagged features, which leaves the Always line, the NoGoldMine
    // line and the untagged one.
    Varnel::Game group;
    EXPECT_EQ(text.TextFor(group), "base\nno mine\nuntagged");
    group.isHaveButtonX10 = group.isHaveEnemyCoinDrop = group.isHaveProgressReward = true;
    // The mine swaps one line for another, since GoldMine and NoGoldMine exclude each other. The
    // lines that show keep the order of the list and are joined by line breaks.
    group.isHaveGoldMine = true;
    EXPECT_EQ(text.TextFor(group), "base\nx10\ncoins\ngift\nmine\nuntagged");
}
