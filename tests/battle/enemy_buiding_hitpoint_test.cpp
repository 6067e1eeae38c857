/*
 * Drives the hit point display of an enemy building through its text switch, its bar and its
 * rising damage number. The fixture wires the two labels and the fill image by hand, so no
 * template is loaded. The first two tests read the result right after the call, while the last one
 * runs frames and samples position and alpha at chosen points of the animation.
 */
#include "battle/enemy_buiding_hitpoint.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/scene_fixture.h"

namespace {

class HitPointDisplayTest : public Testing::SceneTest {
protected:
    HitPointDisplayTest() {
        Engine::GameObject& root = Make("HitPoints");
        display = &root.AddComponent<Varnel::EnemyBuidingHitpoint>();
        display->m_TxtHP = &Make("Text", &root).AddComponent<Engine::Label>();
        Engine::GameObject& effect = Make("Effect", &root);
        // Sits on the same object as the effect label, so its anchored position is that of the
        // damage number.
        rect = &effect.AddComponent<Engine::RectTransform>();
        display->m_TxtEffect = &effect.AddComponent<Engine::Label>();
        display->m_ImgFillHp = &Make("Fill", &root).AddComponent<Engine::Image>();
    }
    bool IsOn(const Engine::Label* label) const { return label->GetGameObject().ActiveSelf(); }

    Varnel::EnemyBuidingHitpoint* display = nullptr;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(HitPointDisplayTest, TheHitPointTextFollowsItsSwitchAndTheDamageNumberHides) {
    for (bool isActive : {true, false, true}) {
        display->SetActiveHPText(isActive);
        EXPECT_EQ(IsOn(display->m_TxtHP), isActive);
        EXPECT_FALSE(IsOn(display->m_TxtEffect));
    }
}

TEST_F(HitPointDisplayTest, TheBarFillsByRatioAndStaysWhite) {
    // Red goes in and white is expected, so the colour argument must not reach the fill image.
    display->SetHP("420", 0.42f, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(display->m_TxtHP->text, "420");
    EXPECT_FLOAT_EQ(display->m_ImgFillHp->fillAmount, 0.42f);
    EXPECT_EQ(display->m_ImgFillHp->color, glm::vec4(1.0f));
}

TEST_F(HitPointDisplayTest, TheDamageNumberRisesWithItsEaseThenFades) {
    // The leftover offset and the zero alpha imitate a number that has already faded, so the
    // checks below prove that the call resets both.
    rect->SetAnchoredPosition({30.0f, -20.0f});
    display->m_TxtEffect->color.w = 0.0f;
    display->ShowEffectHP("-100");
    EXPECT_TRUE(IsOn(display->m_TxtEffect));
    EXPECT_EQ(display->m_TxtEffect->text, "-100");
    EXPECT_EQ(display->m_TxtEffect->color.w, 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f));

    RunFrames(15);  // half of TIME: InQuad has covered a quarter
    // 0.5 squared is 0.25, and a quarter of the 50 unit rise is 12.5.
    EXPECT_NEAR(rect->AnchoredPosition().y, 12.5f, 0.5f);
    EXPECT_EQ(rect->AnchoredPosition().x, 0.0f);
    RunFrames(15);
    EXPECT_NEAR(rect->AnchoredPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(display->m_TxtEffect->color.w, 1.0f, 1e-3f);  // the fade starts at the top
    RunFrames(9);
    // OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the fade, which leaves an alpha of 0.25.
    EXPECT_NEAR(display->m_TxtEffect->color.w, 0.25f, 0.05f);  // half way, the default OutQuad
    RunFrames(9);
    EXPECT_EQ(display->m_TxtEffect->color.w, 0.0f);

    display->ShowEffectHP("-7");  // a new number starts over
    EXPECT_EQ(display->m_TxtEffect->color.w, 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f));
}

}  // namespace
