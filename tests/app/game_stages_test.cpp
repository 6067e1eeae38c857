// Every shipped stage built in the shipped game scene with the shipped tables: it registers its
// slots and structures, and a save record without levels is repaired to full structures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "app/game_session.h"
#include "base/ally_barrack.h"
#include "base/ally_main_building.h"
#include "base/game_touch.h"
#include "battle/base_enemy_buildding.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/paths.h"
#include "engine/transform.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// The shipped game scene on a save of the test's own, one frame into its first level.
class GameStagesTest : public testing::Test {
protected:
    void SetUp() override {
        def.contentDir = Engine::DefaultContentDir();
        def.dataDir = data.Root();
        session = std::make_unique<GameSession>(clock, def);
        ASSERT_EQ(session->Load(), std::nullopt);
        // The A/B results' intro would start the camera far out; the frames test the stages.
        Varnel::Pool::Get<Varnel::Game>()->isHaveIntroOutTro = false;
        clock.Advance(1.0 / 60.0);
        session->RunFrame();
        group = Varnel::Pool::Get<Varnel::GamePlayGroup>();
        ASSERT_NE(group, nullptr);
    }

    Testing::TempDir data;
    Testing::LogCapture log;
    Engine::ManualClock clock;
    SessionDef def;
    std::unique_ptr<GameSession> session;
    Varnel::GamePlayGroup* group = nullptr;
};

TEST_F(GameStagesTest, EveryStageBuildsAndLoadsInTheGameScene) {
    auto* player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    log.Clear();  // the start-up's own complaints are not the stages'
    player->SetLevelUnit(Varnel::UnitType::Infantry, true, 1);

    for (int s = 0; s < 7; ++s) {
        player->currentStage = s;
        group->ResetAll();
        group->CreateStage();
        ASSERT_NE(group->curStage, nullptr) << s;
        const Varnel::StageComponent& stage = *group->curStage;
        std::vector<Varnel::EnemyBuildingData> records;
        for (size_t t = 0; t < stage.listMilestone.size(); ++t) {
            for (const Varnel::BaseEnemyBuildding* structure :
                 stage.listMilestone[t].listStructure) {
                records.emplace_back(static_cast<int>(t), 0, 0, structure->laneAttack);
                records.back().curHP = 1;  // standing, saved before it had a level
            }
        }
        player->SetupNewStage(group->AllyBuilding(), records);
        group->SetCurrentMilestone();
        group->LoadData(player->listAllyBuilding, player->listEnemyBuilding);
        group->CheckMilestone(true, -1);

        EXPECT_EQ(group->listAllyBarrack.size(), stage.listAllyBarrack.size()) << s;
        // The structures first, then the immortal soldiers some of them carry.
        ASSERT_GE(group->listEnemyDamageable.size(), records.size()) << s;
        for (size_t r = 0; r < records.size(); ++r) {
            const Varnel::EnemyBuildingData& saved = player->listEnemyBuilding[r];
            EXPECT_GT(saved.level, 0) << s << " " << r;
            EXPECT_GT(saved.curHP, 1) << s << " " << r;
            EXPECT_EQ(group->listEnemyDamageable[r]->hitPoint, saved.curHP) << s << " " << r;
        }
        for (const int lane : group->listLane) EXPECT_EQ(group->curMileStone(lane), 0) << s;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Where the camera stands, at its start height, to have world point p in the screen's centre.
glm::vec3 CentringPosition(const Engine::Transform& eye, glm::vec3 p, float height) {
    const glm::vec3 f = eye.Forward();
    return p - ((p.y - height) / f.y) * f;
}

TEST_F(GameStagesTest, EachStagesCameraFramePansToEverySlotTheHeadquartersAndEveryMilestoneOnly) {
    ASSERT_NE(group->TranMainCam, nullptr);
    const Engine::Transform& eye = group->TranMainCam->GetTransform();

    for (int s = 0; s < 7; ++s) {
        Varnel::Pool::Get<Varnel::PlayerSecret>()->currentStage = s;
        group->ResetAll();
        group->CreateStage();
        const Varnel::StageComponent& stage = *group->curStage;
        const Varnel::CameraData& frame = group->gameTouch->m_CameraData;
        std::vector<glm::vec3> sights;
        for (const Varnel::AllyBarrack* slot : stage.listAllyBarrack) {
            sights.push_back(slot->CurrentWorldPos());
        }
        const auto* headquarters =
            stage.GetGameObject().GetComponentInChildren<Varnel::AllyMainBuilding>(true);
        ASSERT_NE(headquarters, nullptr) << s;
        sights.push_back(headquarters->CurrentWorldPos());
        for (const Varnel::Milestone& milestone : stage.listMilestone) {
            for (const Varnel::BaseEnemyBuildding* structure : milestone.listStructure) {
                sights.push_back(structure->CurrentWorldPos());
            }
        }
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3 sight : sights) {
            const glm::vec3 at = CentringPosition(eye, sight, frame.originPos.y);
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        constexpr float kRounding = 0.01f;  // the content keeps two decimals
        EXPECT_NEAR(frame.minX, low.x, kRounding) << s;
        EXPECT_NEAR(frame.maxX, high.x, kRounding) << s;
        EXPECT_NEAR(frame.minZ, low.z, kRounding) << s;
        EXPECT_NEAR(frame.maxZ, high.z, kRounding) << s;
        EXPECT_TRUE(frame.minX <= frame.originPos.x && frame.originPos.x <= frame.maxX) << s;
        EXPECT_TRUE(frame.minZ <= frame.originPos.z && frame.originPos.z <= frame.maxZ) << s;
        EXPECT_EQ(group->mainCamera->orthographicSize, Varnel::GameTouch::START_SIZE) << s;
    }
}

}  // namespace
