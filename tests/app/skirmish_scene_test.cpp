/*
 * Loads the shipped skirmish scene into a GameSession and drives it frame by frame on a manual
 * clock, then reads the outcome from objects fetched out of the pool: the config, the play group's
 * unit lists and the player's counters. Load has to succeed before those lookups mean anything, so
 * each test asserts it first. One test stops after half a second, when both camps should have
 * fielded their squads. The other plays twenty simulated seconds and follows each dead unit
 * through the group's update list.
 */
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "battle/skirmish_building.h"
#include "config/game_config.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/paths.h"
#include "tests/support/log_capture.h"

namespace {

using Varnel::UnitTeam;

SessionDef SkirmishDef() {
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    def.sceneName = "scenes/skirmish";
    return def;
}

TEST(SkirmishScene, TheCampsFieldTheirSquadsFromTheShippedTemplates) {
    Testing::LogCapture log;
    Engine::ManualClock clock;
    GameSession session(clock, SkirmishDef());
    ASSERT_EQ(session.Load(), std::nullopt);

    // The save controller found the catalogues' templates in the scene's library.
    const Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    ASSERT_NE(config->allyTemplate, nullptr);
    ASSERT_NE(config->enemyTemplate, nullptr);
    // Pointers are compared, so the config must refer to the library's own object; a clone with
    // equal contents would fail.
    EXPECT_EQ(config->allyTemplate->unitCannonObj,
              session.GetTemplates().Find("soldiers/ally_cannon"));
    EXPECT_EQ(config->enemyTemplate->unitSniperObj,
              session.GetTemplates().Find("soldiers/enemy_sniper"));
    EXPECT_NE(config->templateConfig->arrowObj, nullptr);

    // 30 frames of 1/60 s are half a second, early enough that the fielded units are still
    // expected in the Rally state below.
    for (int frame = 0; frame < 30; ++frame) {
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    }
    const auto camps = session.GetScene().FindObjectsOfType<Varnel::SkirmishBuilding>();
    ASSERT_EQ(camps.size(), 2u);
    const Varnel::GamePlayGroup* group = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    ASSERT_NE(group, nullptr);
    size_t fielded = 0;
    for (const Varnel::SkirmishBuilding* camp : camps) {
        // An empty camp has to stop the test here, because the team is read from slot 0 two lines
        // further down.
        ASSERT_GT(camp->SlotCount(), 0);
        EXPECT_EQ(camp->AliveCount(), camp->SlotCount());
        const UnitTeam team = camp->SlotUnit(0)->unitTeam;
        for (int slot = 0; slot < camp->SlotCount(); ++slot) {
            const Varnel::BaseUnit* unit = camp->SlotUnit(slot);
            ASSERT_NE(unit, nullptr) << "slot " << slot;
            EXPECT_EQ(unit->unitTeam, team) << "slot " << slot;
            EXPECT_EQ(unit->UnitState, Varnel::UnitState::Rally) << "slot " << slot;
        }
        fielded += static_cast<size_t>(camp->SlotCount());
    }
    // Both team lists together must hold exactly the units in the slots, so a unit registered
    // twice or not at all shows up here.
    EXPECT_EQ(group->listAllyUnit.size() + group->listEnemyUnit.size(), fielded);
    EXPECT_EQ(group->listAllyUnit.size(), group->listEnemyUnit.size());
}

TEST(SkirmishScene, EachDeathIsBookedOnceAndTheBodyLeavesTheFieldFiveSecondsLater) {
    Testing::LogCapture log;
    Engine::ManualClock clock;
    GameSession session(clock, SkirmishDef());
    ASSERT_EQ(session.Load(), std::nullopt);
    const Varnel::GamePlayGroup* group = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    ASSERT_NE(group, nullptr);

    constexpr int kFramesOnTheField = 5 * 60 + 2;      // the body's stay, and the frame it goes in
    std::map<const Varnel::BaseUnit*, int> deadSince;  // frame first seen dead in the update list
    int enemyDeaths = 0;
    // 20 * 60 frames are twenty seconds, long enough for a body that falls early to run out its
    // five seconds.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
        // Known bodies are checked before new ones are added, so an object that came back to life
        // has lost its old entry before it can die again.
        for (auto it = deadSince.begin(); it != deadSince.end();) {
            const bool listed = std::ranges::count(group->listBaseControl, it->first) > 0;
            // A stay ends in two ways: the unit has left the update list, or the same object is
            // listed again but is no longer Dead.
            if (!listed || it->first->UnitState != Varnel::UnitState::Dead) {
                EXPECT_LE(frame - it->second, kFramesOnTheField);
                it = deadSince.erase(it);
            } else {
                EXPECT_LE(frame - it->second, kFramesOnTheField) << "a body stayed too long";
                ++it;
            }
        }
        for (const Varnel::BaseComponent* component : group->listBaseControl) {
            const auto* unit = dynamic_cast<const Varnel::BaseUnit*>(component);
            if (!unit || unit->UnitState != Varnel::UnitState::Dead) continue;
            // try_emplace inserts on the first sighting and does nothing later, so a body lying
            // there for 300 frames still counts as one death.
            if (deadSince.try_emplace(unit, frame).second && unit->unitTeam == UnitTeam::Enemy) {
                ++enemyDeaths;
            }
            // A body stays in the update list for its five seconds, but must be gone from both
            // team lists from the first frame it is seen dead.
            EXPECT_EQ(std::ranges::count(group->listAllyUnit, unit), 0);
            EXPECT_EQ(std::ranges::count(group->listEnemyUnit, unit), 0);
        }
    }
    EXPECT_GT(enemyDeaths, 0);
    // A death booked twice would push the counter above the number seen here, and a missed one
    // would leave it below. The check before it rules out an empty match of 0 with 0.
    EXPECT_EQ(Varnel::Pool::Get<Varnel::PlayerSecret>()->numberDeadEnemy, enemyDeaths);
}

}  // namespace
