#include "battle/spawn_controller.h"

#include <utility>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "battle/impact_effect.h"
#include "core/event_list.h"
#include "engine/transform.h"
#include "tests/battle/spawn_fixture.h"

namespace {

using Varnel::UnitType;
using GamePlayEvents = Varnel::EventList::GamePlay;

constexpr float kStep = 0.05f;  // seconds per frame: every check falls between two steps

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class SpawnControllerTest : public Testing::SpawnTest {
protected:
    // The one instance of the template under the parent, or null.
    Engine::GameObject* OnlyChild(Engine::GameObject* parent) {
        return parent->Children().size() == 1 ? parent->Children().front() : nullptr;
    }
};

TEST_F(SpawnControllerTest, IsRegisteredAndReachedThroughItsAccessor) {
    EXPECT_EQ(group->Spawn(), spawn);
    EXPECT_TRUE(spawn->IsActive());
    spawn->GetGameObject().SetActive(false);
    EXPECT_FALSE(spawn->IsActive());
}

TEST_F(SpawnControllerTest, EachKindShootsItsProjectile) {
    const std::pair<UnitType, Engine::GameObject*> cases[] = {
        {UnitType::Sniper, bulletTemplate}, {UnitType::Archer, arrowTemplate},
        {UnitType::Cannon, ballTemplate},   {UnitType::Infantry, arrowTemplate},
        {UnitType::Tanker, arrowTemplate},  {UnitType::Hammer, arrowTemplate},
        {UnitType::None, arrowTemplate},
    };
    for (const auto& [type, want] : cases) {
        EXPECT_EQ(spawn->GetProjectileTemplate(type), want) << Varnel::EnumName(type);
    }
}

TEST_F(SpawnControllerTest, TheImpactEffectShowsAboveTheLandingAndGoesBackAfterTwoSeconds) {
    const int freeBefore = FreeCount(*impactTemplate);
    spawn->OnEventRaise(GamePlayEvents::SPAWN_EFFECT,
                        Varnel::EventParam(nullptr, glm::vec3(4.0f, 1.0f, -2.0f)));
    Engine::GameObject* effect = OnlyChild(group->groupEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<Varnel::ImpactEffect>(), nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(Near(effect->GetTransform().Position(), {4.0f, 1.2f, -2.0f}));
    EXPECT_EQ(FreeCount(*impactTemplate), freeBefore - 1);

    RunFrames(39, kStep);  // 1.95 s
    EXPECT_TRUE(effect->ActiveSelf());
    RunFrames(2, kStep);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(FreeCount(*impactTemplate), freeBefore);
}

TEST_F(SpawnControllerTest, AGoldLabelRisesAfterItsDelayFadesAndGoesBack) {
    goldTemplate->GetGameObject().GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    const int freeBefore = FreeCount(goldTemplate->GetGameObject());
    spawn->StartGoldEffect(25, {1.0f, 2.0f, 3.0f}, 0.2f, 22.0f);
    Engine::GameObject* object = OnlyChild(group->groupEffect);
    ASSERT_NE(object, nullptr);
    auto* label = object->GetComponent<Engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+25<sprite=\"coin\" index=0>");
    EXPECT_EQ(label->fontSize, 22.0f);
    EXPECT_EQ(label->color.w, 1.0f);
    EXPECT_EQ(label->color.x, 1.0f);  // only the alpha is changed
    EXPECT_TRUE(Near(object->GetTransform().Position(), {1.0f, 2.0f, 3.0f}));
    const glm::quat facing = Engine::QuaternionFromEuler({50.0f, -145.0f, 0.0f});
    EXPECT_NEAR(std::abs(glm::dot(object->GetTransform().Rotation(), facing)), 1.0f, 1e-5f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(FreeCount(goldTemplate->GetGameObject()), freeBefore - 1);

    RunFrames(3, kStep);  // 0.15 s
    EXPECT_FALSE(object->ActiveSelf());
    RunFrames(2, kStep);  // 0.25 s: rising
    EXPECT_TRUE(object->ActiveSelf());
    const float rising = object->GetTransform().Position().y;
    EXPECT_GT(rising, 2.0f);
    EXPECT_LT(rising, 7.0f);
    EXPECT_EQ(label->color.w, 1.0f);
    RunFrames(20, kStep);  // 1.25 s: risen, fading since 0.7 s
    EXPECT_TRUE(Near(object->GetTransform().Position(), {1.0f, 7.0f, 3.0f}));
    EXPECT_GT(label->color.w, 0.0f);
    EXPECT_LT(label->color.w, 1.0f);
    RunFrames(8, kStep);  // 1.65 s
    EXPECT_TRUE(object->ActiveSelf());
    RunFrames(2, kStep);  // 1.75 s
    EXPECT_EQ(label->color.w, 0.0f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(FreeCount(goldTemplate->GetGameObject()), freeBefore);
}

TEST_F(SpawnControllerTest, TwoCoinsGiveTwoLabelsATenthApart) {
    spawn->StartGoldEffect(3, {0.0f, 0.0f, 0.0f}, 0.0f, 17.5f);
    spawn->StartGoldEffect(4, {2.0f, 0.0f, 0.0f}, 0.1f, 17.5f);
    const auto children = group->groupEffect->Children();
    ASSERT_EQ(children.size(), 2u);
    Engine::GameObject* first = children[0];
    Engine::GameObject* second = children[1];
    EXPECT_EQ(first->GetComponent<Engine::Label>()->text, "+3<sprite=\"coin\" index=0>");
    EXPECT_EQ(second->GetComponent<Engine::Label>()->text, "+4<sprite=\"coin\" index=0>");

    RunFrames(1, kStep);  // 0.05 s
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    RunFrames(20, kStep);  // 1.05 s
    EXPECT_TRUE(Near(first->GetTransform().Position(), {0.0f, 5.0f, 0.0f}));
    EXPECT_LT(second->GetTransform().Position().y, 5.0f);
    RunFrames(10, kStep);  // 1.55 s
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    RunFrames(2, kStep);  // 1.65 s
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(SpawnControllerTest, AMissingTemplateIsReportedOnceAtWakeUpAndNotSpawned) {
    templates.cannonImpactEffectObj = nullptr;
    templates.textGoldEffect = nullptr;
    log.Clear();
    spawn->BehaviourAwake();
    EXPECT_EQ(log.Count("'cannonImpactEffectObj'"), 1u);
    EXPECT_EQ(log.Count("'textGoldEffect'"), 1u);
    EXPECT_EQ(log.Count("'arrowObj'"), 0u);

    log.Clear();
    for (int i = 0; i < 3; ++i) {
        spawn->SpawnEffect({0.0f, 0.0f, 0.0f});
        spawn->StartGoldEffect(1, {0.0f, 0.0f, 0.0f}, 0.0f, 22.0f);
    }
    EXPECT_TRUE(group->groupEffect->Children().empty());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
