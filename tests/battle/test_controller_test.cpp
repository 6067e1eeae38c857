/*
 * Drives a TestController on a scene object and judges it by what it leaves behind: error log
 * lines, the number of active tweens and the state of the shared random generator. The simulation
 * tests fill the controller's public fields, call TestEaseFunction and read the results back out
 * of the logged text. Where draws matter, the shared generator is seeded first, so that a second
 * generator with the same seed can replay or compare the sequence.
 */
#include "battle/test_controller.h"

#include <string>

#include <gtest/gtest.h>

#include "core/controllers.h"
#include "core/event_list.h"
#include "engine/random.h"
#include "engine/tween/tween_system.h"
#include "tests/support/scene_fixture.h"

namespace {

using Varnel::TestController;

class TestControllerTest : public Testing::SceneTest {
protected:
    TestControllerTest() : harness(Make("Harness").AddComponent<TestController>()) {}

    // The number the error line that starts with prefix carries after it.
    double Logged(const std::string& prefix) const {
        // The first match wins. The prefix used by Percent also begins the average line, so the
        // percentage has to be logged before the average; otherwise stod would meet a word and
        // throw.
        for (const std::string& line : log.Errors()) {
            if (line.starts_with(prefix)) return std::stod(line.substr(prefix.size()));
        }
        ADD_FAILURE() << "no error line starting with '" << prefix << "'";
        return -1.0;
    }
    double Percent() const { return Logged("TestEaseFunction: "); }
    double FirstAverage() const { return Logged("TestEaseFunction: average first factor "); }

    TestController& harness;
};

TEST_F(TestControllerTest, RegistersAndAnswersItsTwoEvents) {
    harness.LocateController();
    EXPECT_EQ(Varnel::Controllers::Get<TestController>(), &harness);

    harness.OnEventRaise(Varnel::EventList::NONE, {});
    EXPECT_EQ(log.Count("event none"), 1u);

    const int before = scene.Tweens().ActiveCount();
    harness.OnEventRaise(Varnel::EventList::GamePlay::NEW_GAME, {});
    EXPECT_EQ(scene.Tweens().ActiveCount(), before + 1);
    // The tween still runs after 9 * 0.05 = 0.45 s and is gone after 11 * 0.05 = 0.55 s, so the
    // test brackets its end instead of relying on one exact frame.
    RunFrames(9, 0.05f);
    EXPECT_EQ(scene.Tweens().ActiveCount(), before + 1);
    RunFrames(2, 0.05f);
    EXPECT_EQ(scene.Tweens().ActiveCount(), before);

    harness.OnEventRaise(Varnel::EventList::GamePlay::LEVEL_WIN, {});
    EXPECT_EQ(scene.Tweens().ActiveCount(), before);
    EXPECT_EQ(log.Count("event none"), 1u);
}

TEST_F(TestControllerTest, SurvivalNeedsTheTwoHitsStrictlyBelowTheHitPoints) {
    struct Case {
        int allyHp;
        double wantPercent;
    };
    // With both percents at 0.5 the range has no width, so the ease cannot shift a factor: each
    // hit takes 5 and two take 10. 10 < 11 survives, 10 < 10 does not.
    const Case cases[] = {{11, 100.0}, {10, 0.0}};
    for (const Case& c : cases) {
        // Logged returns the oldest match, so a line left from the previous case would be read
        // again.
        log.Clear();
        harness.totalIterate = 5;
        harness.enemyDamage = 10;
        harness.allyHp = c.allyHp;
        harness.minAttackPercent = 0.5f;
        harness.maxAttackPercent = 0.5f;
        harness.attackEase = Engine::Ease::OutBack;
        harness.TestEaseFunction();
        EXPECT_DOUBLE_EQ(Percent(), c.wantPercent) << c.allyHp;
        EXPECT_DOUBLE_EQ(FirstAverage(), 0.5) << c.allyHp;
    }
}

TEST_F(TestControllerTest, ASeededRunCountsEasedDrawsFromTheSharedGenerator) {
    Engine::Random::Shared().InitState(42);
    Engine::Random replay(42);
    harness.totalIterate = 3;
    harness.enemyDamage = 100;
    harness.allyHp = 90;
    harness.minAttackPercent = 0.2f;
    harness.maxAttackPercent = 0.6f;
    harness.attackEase = Engine::Ease::InQuad;
    harness.TestEaseFunction();

    int survived = 0;
    double firstSum = 0.0;
    for (int i = 0; i < 3; ++i) {
        const float a = replay.Value();
        const float b = replay.Value();
        // InQuad squares the draw before it is spread over 0.2 to 0.6: a draw of 0.5 gives 0.2 +
        // 0.4 * 0.25 = 0.3. The first draw of a pair belongs to the first hit.
        const double first = 0.2 + 0.4 * a * a;
        const double second = 0.2 + 0.4 * b * b;
        firstSum += first;
        if ((first + second) * 100.0 < 90.0) ++survived;
    }
    EXPECT_NEAR(Percent(), 100.0 * survived / 3.0, 1e-6);
    EXPECT_NEAR(FirstAverage(), firstSum / 3.0, 1e-5);
    EXPECT_EQ(Engine::Random::Shared().NextUInt(), replay.NextUInt());  // six draws, no more
}

TEST_F(TestControllerTest, WithoutDrawsItSaysSoAndDrawsNothing) {
    Engine::Random::Shared().InitState(7);
    harness.totalIterate = 0;
    harness.TestEaseFunction();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("totalIterate is 0"), std::string::npos);
    // The numbers agree only if the call took nothing from the seeded generator.
    EXPECT_EQ(Engine::Random::Shared().NextUInt(), Engine::Random(7).NextUInt());
}

}  // namespace
