/*
 * Plays the patrol scene on a manual clock at 60 frames a second and checks the walker's state,
 * position and counters at chosen moments. Each check builds on the frames run before it, so
 * changing one count moves all later ones.
 */
#include <gtest/gtest.h>

#include "app/demo_components.h"
#include "app/game_session.h"
#include "engine/animation/animator.h"
#include "engine/paths.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

TEST(DemoPatrolScene, TheBodyWalksItsPathAttacksAtTheEndAndWalksBack) {
    Testing::LogCapture log;
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = Engine::DefaultContentDir();
    def.sceneName = "scenes/demo_patrol";
    GameSession session(clock, def);
    ASSERT_EQ(session.Load(), std::nullopt);
    auto* patrol = session.GetScene().FindObjectOfType<DemoPatrol>();
    ASSERT_NE(patrol, nullptr);
    auto* animator = patrol->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const glm::vec3 end = patrol->wayPoints.back();
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            session.RunFrame();
        }
    };
    run(60);
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    // In all 60 + 185 = 245 frames, or about 4.08 s, have now passed.
    run(185);  // the four-second walk is over
    EXPECT_EQ(patrol->Legs(), 1);
    Testing::ExpectNear(patrol->GetTransform().Position(), end, 1e-4f);
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    run(30);  // the hit comes 0.36 s into the attack
    EXPECT_EQ(patrol->Hits(), 1);
    run(60);  // rested, and on the way back
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    run(240);
    EXPECT_EQ(patrol->Legs(), 2);
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
