// Decorative soldiers from the spawn controller: under the decoration group, walking their
// segment with the battle, and gone with the next level start.

#include <gtest/gtest.h>

#include "base/army_decorate.h"
#include "base/base_components.h"
#include "base/decorate_group.h"
#include "core/core_components.h"
#include "core/template_helper.h"
#include "engine/transform.h"
#include "tests/battle/spawn_fixture.h"
#include "tests/battle/unit_fixture.h"

namespace {

class SpawnArmyDecorateTest : public Testing::SpawnTest {
protected:
    SpawnArmyDecorateTest() {
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBaseComponents();
        // The template and the parent made below share the name "ArmyDecorate" but are separate
        // objects: this one is inactive and cloned from, the other holds the clones.
        Engine::GameObject& decorateTemplate = MakeInactive("ArmyDecorate");
        decorateTemplate.AddComponent<Varnel::ArmyDecorate>();
        templates.armyDecorateObj = &decorateTemplate;
        // Follows AddComponent, so that the template is complete when its pool is set up.
        Varnel::TemplateHelper::SetUpTemplate(&decorateTemplate);
        decorate = &Make("Decorate").AddComponent<Varnel::DecorateGroup>();
        decorate->transArmyDecorate = &Make("ArmyDecorate", &decorate->GetGameObject());
        // Called once the parent for the soldiers is assigned.
        decorate->LocateGroup();
    }
    Varnel::DecorateGroup* decorate = nullptr;
};

TEST_F(SpawnArmyDecorateTest, ADecorativeSoldierWalksItsSegmentUnderTheDecorationGroup) {
    spawn->SpawnArmyDecorate({2.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f});
    ASSERT_EQ(group->listSpawn.size(), 1u);
    auto* soldier = dynamic_cast<Varnel::ArmyDecorate*>(group->listSpawn[0]);
    ASSERT_NE(soldier, nullptr);
    // Exactly one entry: the soldier is neither left out nor entered twice.
    EXPECT_EQ(Testing::Listed(group->listBaseControl, *soldier), 1);
    EXPECT_EQ(soldier->GetTransform().Parent(), &decorate->transArmyDecorate->GetTransform());
    // The values are small whole numbers that a float holds exactly, so they can be compared
    // without a tolerance.
    EXPECT_EQ(soldier->CurrentWorldPos(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(soldier->m_StartPos, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(soldier->m_EndPos, glm::vec3(12.0f, 0.0f, 0.0f));
    EXPECT_TRUE(soldier->m_IsFoward);
}

TEST_F(SpawnArmyDecorateTest, ATemplateWithoutTheBehaviourIsLoggedAndNothingIsEntered) {
    // Set up like a proper template, so the spawn gets as far as an instance and fails only on the
    // missing component.
    Engine::GameObject& bare = MakeInactive("Bare");
    templates.armyDecorateObj = &bare;
    Varnel::TemplateHelper::SetUpTemplate(&bare);
    spawn->SpawnArmyDecorate({0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(group->listSpawn.empty());
    EXPECT_TRUE(log.Contains("carries no ArmyDecorate"));
    // An instance that was taken and not given back would leave zero here.
    EXPECT_EQ(FreeCount(bare), 1) << "the instance went back to its pool";
}

}  // namespace
