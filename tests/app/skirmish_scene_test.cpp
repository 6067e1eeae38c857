#include <gtest/gtest.h>

#include "app/game_session.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "battle/skirmish_building.h"
#include "config/game_config.h"
#include "core/pool.h"
#include "engine/paths.h"
#include "tests/support/log_capture.h"

namespace {

using Varnel::UnitTeam;

TEST(SkirmishScene, TheCampsFieldTheirSquadsFromTheShippedTemplates) {
    Testing::LogCapture log;
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    def.sceneName = "scenes/skirmish";
    GameSession session(clock, def);
    ASSERT_EQ(session.Load(), std::nullopt);

    // The save controller found the catalogues' templates in the scene's library.
    const Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
    ASSERT_NE(config->allyTemplate, nullptr);
    ASSERT_NE(config->enemyTemplate, nullptr);
    EXPECT_EQ(config->allyTemplate->unitCannonObj,
              session.GetTemplates().Find("soldiers/ally_cannon"));
    EXPECT_EQ(config->enemyTemplate->unitSniperObj,
              session.GetTemplates().Find("soldiers/enemy_sniper"));
    EXPECT_NE(config->templateConfig->arrowObj, nullptr);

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
    EXPECT_EQ(group->listAllyUnit.size() + group->listEnemyUnit.size(), fielded);
    EXPECT_EQ(group->listAllyUnit.size(), group->listEnemyUnit.size());
}

}  // namespace
