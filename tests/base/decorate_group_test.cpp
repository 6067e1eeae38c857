/*
 * Steps the decoration group by hand, frame by frame, to check the day and night cycle. Time
 * passed to OnUpdate adds up until the theme flips; a flip switches the current stage's torches
 * and sets new target colours, which the two lights then approach over later frames.
 * CheckThemeStatus is the other way in, used when a stage appears between flips. The tests read
 * the group's timer, its current and target colours and the lights themselves, so a colour that is
 * computed but not applied would be noticed.
 */
#include "base/decorate_group.h"

#include <gtest/gtest.h>

#include "battle/fire_effect.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "config/color_config.h"
#include "config/game_config.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/display/light.h"
#include "tests/support/battle_events.h"
#include "tests/support/scene_fixture.h"

namespace {

// At this step 3600 frames make up the 60 s theme period, which is where the frame counts in the
// tests come from.
constexpr float kFrame = 1.0f / 60.0f;

// The decoration group with both lights over a stage with one torch; the night theme on, with
// a flip every 60 s.
class DecorateGroupTest : public Testing::SceneTest {
protected:
    DecorateGroupTest() {
        game = Varnel::Pool::Get<Varnel::Game>();
        game->isHaveNightTheme = true;
        game->changeThemeTime = 60.0f;
        colors.defaultMainLightColor = {1.0f, 0.9f, 0.8f, 1.0f};
        colors.nightMainLightColor = {0.3f, 0.4f, 0.7f, 1.0f};
        colors.defaultFillingLightColor = {0.6f, 0.6f, 0.7f, 1.0f};
        colors.nightFillingLightColor = {0.1f, 0.2f, 0.4f, 1.0f};
        // The pooled config borrows a pointer to this fixture's own colours, set before the group
        // is activated and given its default theme.
        Varnel::Pool::Get<Varnel::GameConfig>()->colorConfig = &colors;
        const Testing::BattleEvents made = Testing::MakeBattleEvents(scene);
        group = made.group;
        auto& stage = Make("Stage", made.battle).AddComponent<Varnel::StageComponent>();
        auto& torch = Make("Torch", &stage.GetGameObject()).AddComponent<Varnel::FireEffect>();
        torch.m_LightObj = &Make("Flame", &torch.GetGameObject());
        torchLight = torch.m_LightObj;
        stage.m_ListFireEffect = {&torch};
        group->curStage = &stage;
        this->stage = &stage;
        auto& object = Make("Decorate", made.events);
        decorate = &object.AddComponent<Varnel::DecorateGroup>();
        decorate->m_MainLight = &Make("Sun", &object).AddComponent<Engine::Light>();
        decorate->m_FillingLight = &Make("Fill", &object).AddComponent<Engine::Light>();
        // The events object is activated once the stage, torch and both lights are wired up; the
        // day theme is applied after that, so the tests start from the default colours.
        made.events->SetActive(true);
        decorate->SetDefaultTheme();
    }
    // The config lives in the pool while the colours die with the fixture, so the pointer is
    // cleared here to keep it from dangling.
    ~DecorateGroupTest() override {
        Varnel::Pool::Get<Varnel::GameConfig>()->colorConfig = nullptr;
    }

    void Run(int frames, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) decorate->OnUpdate(seconds);
    }

    Varnel::ColorConfig colors;
    Varnel::Game* game = nullptr;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::DecorateGroup* decorate = nullptr;
    Engine::GameObject* torchLight = nullptr;
    Varnel::StageComponent* stage = nullptr;
};

TEST_F(DecorateGroupTest, DayAndNightFlipEverySixtySecondsAndTheTorchesFollow) {
    EXPECT_EQ(decorate->m_MainLight->color, colors.defaultMainLightColor);
    EXPECT_EQ(decorate->m_FillingLight->color, colors.defaultFillingLightColor);
    for (int flip = 1; flip <= 4; ++flip) {
        // Odd flips lead to night and even ones back to day: 1 is night, 2 day, 3 night, 4 day.
        const bool night = flip % 2 == 1;
        // After 3599 frames, about 59.98 s, the old theme must still hold; one more frame
        // completes the period. The counter restarts at exactly zero, so the same split works for
        // the next flip.
        Run(3599);
        EXPECT_NE(decorate->m_IsNight, night) << "a frame before flip " << flip;
        Run(1);
        EXPECT_EQ(decorate->m_IsNight, night) << "flip " << flip << " after 60 s of frames";
        EXPECT_EQ(torchLight->ActiveSelf(), night) << flip;
        EXPECT_EQ(decorate->m_TimeCouter, 0.0);
    }
}

TEST_F(DecorateGroupTest, TheColoursApproachTheNewOnesAndStopOnceEqual) {
    Run(3600);
    ASSERT_TRUE(decorate->m_IsNight);
    float last = glm::distance(decorate->m_MainLightColor, colors.nightMainLightColor);
    for (int second = 0; second < 5; ++second) {
        Run(60);
        const float now = glm::distance(decorate->m_MainLightColor, colors.nightMainLightColor);
        EXPECT_LT(now, last) << second;
        last = now;
    }
    EXPECT_EQ(decorate->m_MainLight->color, decorate->m_MainLightColor);
    EXPECT_EQ(decorate->m_FillingLight->color, decorate->m_FillingLightColor);
    EXPECT_EQ(decorate->m_MainLerpColor, colors.nightMainLightColor);

    // Fifty seconds here plus the five above make 55 s since the flip, and the extra second below
    // makes 56, so the next flip at 60 s does not disturb the settled colour.
    Run(50 * 60);  // near enough, the fade stops
    EXPECT_LE(glm::distance(decorate->m_MainLightColor, colors.nightMainLightColor),
              Varnel::DecorateGroup::COLOR_TOLERANCE);
    EXPECT_LE(glm::distance(decorate->m_FillingLightColor, colors.nightFillingLightColor),
              Varnel::DecorateGroup::COLOR_TOLERANCE);
    const glm::vec4 settled = decorate->m_MainLightColor;
    // Blacking out the light makes any further write visible; if the fade were still running, it
    // would put its colour back.
    decorate->m_MainLight->color = glm::vec4(0.0f);
    Run(60);
    EXPECT_EQ(decorate->m_MainLightColor, settled);
    EXPECT_EQ(decorate->m_MainLight->color, glm::vec4(0.0f)) << "nothing is applied any more";
}

TEST_F(DecorateGroupTest, ALongFrameReachesTheTargetWithoutOvershooting) {
    game->changeThemeTime = 1.0f;
    // Ten periods fit into this one step, yet the theme must flip just once: ten flips would end
    // on day. The fade runs in the same update, so the target is reached at once.
    decorate->OnUpdate(10.0f);  // factor 5, taken as 1
    EXPECT_TRUE(decorate->m_IsNight);
    EXPECT_EQ(decorate->m_MainLightColor, colors.nightMainLightColor);
    EXPECT_EQ(decorate->m_FillingLightColor, colors.nightFillingLightColor);
}

TEST_F(DecorateGroupTest, WithTheSwitchOffNothingHappens) {
    game->isHaveNightTheme = false;
    // The torch is lit by hand so that an unwanted switch to day would show. Three periods are run
    // because an odd number of flips would end on night.
    torchLight->SetActive(true);
    Run(3 * 3600);
    EXPECT_FALSE(decorate->m_IsNight);
    EXPECT_EQ(decorate->m_TimeCouter, 0.0);
    EXPECT_TRUE(torchLight->ActiveSelf());
    EXPECT_EQ(decorate->m_MainLight->color, colors.defaultMainLightColor);
}

TEST_F(DecorateGroupTest, ANewStageIsLitByDayOrBurnsItsTorchesAtNight) {
    group->curStage = nullptr;  // no stage built: a flip changes the lights only
    torchLight->SetActive(false);
    Run(3600);
    ASSERT_TRUE(decorate->m_IsNight);
    EXPECT_FALSE(torchLight->ActiveSelf());
    EXPECT_NE(decorate->m_MainLight->color, colors.defaultMainLightColor);
    group->curStage = stage;
    decorate->CheckThemeStatus();
    EXPECT_TRUE(torchLight->ActiveSelf()) << "a stage built at night";
    EXPECT_TRUE(decorate->m_IsNight);

    game->isHaveNightTheme = false;
    // Black stands in for a stale colour: going back to day must write the light itself straight
    // away, without a fade over later frames, and reset the fade's target as well.
    decorate->m_MainLight->color = glm::vec4(0.0f);
    decorate->CheckThemeStatus();
    EXPECT_FALSE(torchLight->ActiveSelf()) << "the theme is off: day";
    EXPECT_FALSE(decorate->m_IsNight);
    EXPECT_EQ(decorate->m_MainLight->color, colors.defaultMainLightColor);
    EXPECT_EQ(decorate->m_MainLerpColor, colors.defaultMainLightColor);
}

}  // namespace
