// The stand-ins around the level flow as the game scene uses them: the A/B versions applied at
// start, the interface listener's barrack selection and purchase lock, and the silent engine.

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "config/game_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "engine/audio_listener.h"
#include "services/abtest/ab_test_controller.h"
#include "tests/battle/level_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Events = Varnel::EventList::GamePlay;

class LevelStandInTest : public Testing::LevelTest {};

TEST_F(LevelStandInTest, TheABVersionsChooseTheVariantsBeforeTheFirstLevel) {
    Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    // Versions count from 1: version 2 below picks the second entry, 250 gold, and not the 100 of
    // the first.
    config->listDefaultConfig.resize(2);
    config->listDefaultConfig[0].gold = 100;
    config->listDefaultConfig[1].gold = 250;
    // A copy by value, so pushing it into the list it came from is harmless. It becomes the second
    // entry, the one version 2 selects.
    Varnel::EnemyBuildingLevelOffset steep = config->listEnemyBuildingOffsetConfig.front();
    steep.listEnemyBuildingLevelOffset1 = {3, 6, 9, 12};
    config->listEnemyBuildingOffsetConfig.push_back(steep);
    game->goldOnlineVersion = 2;
    game->enemyBuildingLvOffsetVersion = 2;
    // Added before the scene is switched on, so that it takes part in the start.
    Make("ABTest", events).AddComponent<Varnel::ABTestController>();
    // Leftovers of a night already running, so that the start has something to reset.
    decorate->m_IsNight = true;
    decorate->m_TimeCouter = 30.0;
    StartAndPlay();

    EXPECT_EQ(player->gold, 250) << "a first start takes the chosen gold";
    EXPECT_FALSE(decorate->m_IsNight) << "a start begins by day";
    EXPECT_EQ(decorate->m_TimeCouter, 0.0);
    ASSERT_EQ(player->listEnemyBuilding.size(), static_cast<size_t>(kStructures));
    // The difference is 12 - 3, the last and first entries of the steep list. The fixture's own
    // offsets span 5 at most and could not give 9.
    EXPECT_EQ(player->listEnemyBuilding.back().level - player->listEnemyBuilding.front().level, 9)
        << "the records follow the chosen offsets";
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
}

TEST_F(LevelStandInTest, TheTappedBarrackIsSelectedAndAGoldChangeFreesThePurchaseLock) {
    StartAndPlay();
    auto& slot = Make("Slot").AddComponent<Varnel::AllyBarrack>();
    auto& built = Make("Built").AddComponent<Varnel::AllyBarrack>();
    // Both events write the same field, so the second barrack replaces the first.
    Varnel::EventController::RaiseEvent(Events::BUILD_SLOT_SELECTED, Varnel::EventParam(&slot));
    EXPECT_EQ(group->allyBarrackSelected, &slot);
    Varnel::EventController::RaiseEvent(Events::BARRACK_SELECTED, Varnel::EventParam(&built));
    EXPECT_EQ(group->allyBarrackSelected, &built);

    // The lock is read-only from outside, so the test sets it through Edit. Adding gold then has
    // to clear it.
    Testing::Edit(group->isUpgrading) = true;
    controller->AddGold(5, "");
    EXPECT_FALSE(group->isUpgrading);
}

}  // namespace
