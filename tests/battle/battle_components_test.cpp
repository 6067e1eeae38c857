#include "battle/battle_components.h"

#include <gtest/gtest.h>

#include "base/base_components.h"
#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "engine/camera.h"
#include "engine/display/particle_effect.h"
#include "engine/template/engine_components.h"
#include "tests/support/template_fixture.h"

namespace {

class BattleComponentsTest : public Testing::TemplateTest {
protected:
    BattleComponentsTest() {
        Engine::RegisterEngineComponents();
        Varnel::RegisterBaseComponents();
        Varnel::RegisterBattleComponents();
    }
};

TEST_F(BattleComponentsTest, TheGroupsSceneParentsLoadFromATemplate) {
    Engine::GameObject& root = LoadClean("battle", R"({
        "components": [
            {"type": "GamePlayGroup", "mainCamera": "Camera", "TranMainCam": "Camera",
             "transStage": "Stage", "groupAllyUnit": "Allies", "groupEnemyUnit": "Enemies",
             "groupProjectile": "Projectiles", "groupEffect": "Effects", "gameTouch": ".",
             "psIntro": "Intro"},
            {"type": "GameTouch"}
        ],
        "children": [
            {"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "Stage", "components": [{"type": "StageComponent"}]},
            {"name": "Allies"}, {"name": "Enemies"}, {"name": "Projectiles"}, {"name": "Effects"},
            {"name": "Intro", "components": [{"type": "ParticleEffect"}]}
        ]
    })");
    const auto* group = root.GetComponent<Varnel::GamePlayGroup>();
    ASSERT_NE(group, nullptr);
    const auto children = root.Children();
    EXPECT_EQ(group->mainCamera, children[0]->GetComponent<Engine::Camera>());
    EXPECT_EQ(group->TranMainCam, children[0]);
    EXPECT_EQ(group->transStage, children[1]);
    EXPECT_EQ(group->groupAllyUnit, children[2]);
    EXPECT_EQ(group->groupEnemyUnit, children[3]);
    EXPECT_EQ(group->groupProjectile, children[4]);
    EXPECT_EQ(group->groupEffect, children[5]);
    EXPECT_EQ(group->gameTouch, root.GetComponent<Varnel::GameTouch>());
    EXPECT_EQ(group->psIntro, children[6]->GetComponent<Engine::ParticleEffect>());
    EXPECT_NE(children[1]->GetComponent<Varnel::StageComponent>(), nullptr);
}

}  // namespace
