/*
 * Checks the name, value and parameters that analytics events report. Events tied to a level sit
 * in a table with the parameters they add themselves; the loop gives each one the same game and
 * player before asking for anything. Cheat events are checked apart, with no game or player set.
 */
#include "data/tracking_events.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "data/game.h"
#include "data/player_secret.h"

namespace {

using namespace Varnel::TrackingEvent;

TEST(TrackingEventCatalogue, EachLevelEventHasItsNameAndOwnParameters) {
    Varnel::Game game;
    Varnel::PlayerSecret player;
    player.levelTracking = 12;
    player.currentStage = 3;
    player.progressRewardLevel = 4;
    auto collect = std::make_unique<CollectWellcomeBack>();
    collect->time = 900;
    auto reward = std::make_unique<ShowAdsReward>();
    reward->position_name = std::string(Varnel::EnumName(Varnel::ADS_POSITION::POPUP_OFFLINE_IDLE));
    // Here own lists just what an event adds to the shared "stage" and "level".
    struct Case {
        std::unique_ptr<Level> event;
        std::string name;
        std::vector<std::pair<std::string, Varnel::AnalyticValue>> own;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<UpgradeUnitInBarrack>(), "upgrade_unit_in_barrack", {}});
    cases.push_back({std::make_unique<OpenHeadquater>(), "open_headquarter", {}});
    cases.push_back({std::make_unique<OpenTreasury>(), "open_treasure", {}});
    cases.push_back({std::make_unique<ClickDeclineTreasury>(), "decline_treasure", {}});
    // The reported gift box level is one above the player's progressRewardLevel: 4 gives 5.
    cases.push_back({std::make_unique<ClickBtnCollectProgress>(),
                     "click_btn_collect_progress",
                     {{"giftbox_level", 5}}});
    cases.push_back(
        {std::make_unique<ClickBtnAdsProgress>(), "reward_ad_progress", {{"giftbox_level", 5}}});
    cases.push_back({std::move(collect), "collect_welcome_back", {{"offline_time", 900}}});
    cases.push_back({std::move(reward),
                     "show_reward_ad",
                     {{"position_name", std::string("POPUP_OFFLINE_IDLE")}}});
    for (Case& c : cases) {
        // Both pointers are borrowed from locals of the test and are set before GetParams, whose
        // level and stage match levelTracking and currentStage.
        c.event->m_DataGame = &game;
        c.event->m_DataPlayer = &player;
        EXPECT_EQ(c.event->Name(), c.name);
        EXPECT_EQ(c.event->GetValue(), 1.0f);
        const Varnel::AnalyticParams params = c.event->GetParams();
        // The size check catches a surplus parameter, which the lookups by key below would miss.
        EXPECT_EQ(params.size(), 2 + c.own.size()) << c.name;  // "stage", "level" and its own
        EXPECT_EQ(std::get<int>(params.at("level")), 12) << c.name;
        EXPECT_EQ(std::get<int>(params.at("stage")), 3) << c.name;
        for (const auto& [key, value] : c.own) EXPECT_EQ(params.at(key), value) << c.name;
    }
    // These two stay out of the table because its loop demands a level and a stage.
    EXPECT_EQ(OpenCheat().Name(), "open_cheat");
    EXPECT_TRUE(UnlockCheat().GetParams().empty());
}

}  // namespace
