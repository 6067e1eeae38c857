/*
 * Checks how real time, game time and wall time relate when a hand-driven clock replaces the
 * system one. The fixture tests run frames of a chosen length and then read the scene's Time: real
 * readings follow the clock, while game readings are scaled and capped. Behaviours added to the
 * scene count or record their FixedUpdate calls, which shows how a frame's game time is divided
 * into steps of 0.02 s. The clock tests drive a ManualClock directly, where elapsed seconds and
 * wall time advance together but wall time can also be moved alone.
 */
#include "engine/time.h"

#include <chrono>
#include <limits>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace std::chrono_literals;

class TimeTest : public Testing::SceneTest {
protected:
    // The base class builds scene before this member initialiser runs, so the reference binds to a
    // live object.
    Engine::Time& time = scene.GetTime();
};

TEST_F(TimeTest, ScaledAndUnscaledDelta) {
    time.SetTimeScale(0.5f);
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    RunFrames(1, 0.1f);
    // Two real frames of 0.1 s at half speed give 2 * 0.05 = 0.1 s of game time, while both real
    // totals reach 0.2 s.
    EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
    EXPECT_NEAR(time.UnscaledTime(), 0.2, 1e-6);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 0.2, 1e-6);

    time.SetTimeScale(-3.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f) << "a negative scale reads as a pause";
    RunFrames(1, 0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
}

TEST_F(TimeTest, LongFrameIsCappedAtTheMaximumDelta) {
    // The cap shortens game time only; the real readings keep the full 5 s.
    RunFrames(1, 5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 5.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), time.MaximumDeltaTime());
    EXPECT_NEAR(time.GameTime(), time.MaximumDeltaTime(), 1e-6);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 5.0, 1e-6);
}

TEST_F(TimeTest, FrameCountCountsFrames) {
    EXPECT_EQ(time.FrameCount(), 0);
    RunFrames(7);
    EXPECT_EQ(time.FrameCount(), 7);
}

class FixedCounter : public Engine::Behaviour {
public:
    int calls = 0;
    float deltaSum = 0.0f;
    void FixedUpdate() override {
        ++calls;
        deltaSum += GetTime().DeltaTime();
    }
};

TEST_F(TimeTest, FixedStepsOverOneSecond) {
    struct Case {
        double frame;  // seconds, real
        int frames;
    };
    // Every case adds up to one real second, so 1 / 0.02 = 50 steps are due however the frames
    // fall. A 0.1 s frame owes five steps, while 0.005 s frames must carry their remainder over
    // and owe one step every fourth frame. The exact count leaves no room for a step lost or
    // gained by rounding.
    for (Case c : {Case{1.0 / 60.0, 60}, Case{1.0 / 30.0, 30}, Case{0.1, 10}, Case{0.005, 200}}) {
        // Clock, scene and loop are each built from the one before, so this order matters. Fresh
        // ones per case keep a leftover part of a step out of the next.
        Engine::ManualClock ownClock;
        Engine::Scene ownScene(ownClock);
        Engine::FrameLoop ownLoop(ownScene);
        auto& counter = ownScene.CreateObject("fixed").AddComponent<FixedCounter>();
        for (int i = 0; i < c.frames; ++i) {
            // The clock moves first, so that the frame which follows accounts for this time.
            ownClock.Advance(c.frame);
            ownLoop.RunFrame();
        }
        EXPECT_EQ(counter.calls, 50) << "frame " << c.frame;
        EXPECT_NEAR(counter.deltaSum, 1.0f, 1e-4f) << "frame " << c.frame;
    }
}

TEST_F(TimeTest, FixedStepSeesTheFixedDeltaAndGameTimeOfTheStep) {
    class Probe : public Engine::Behaviour {
    public:
        std::vector<double> times;
        void FixedUpdate() override {
            EXPECT_FLOAT_EQ(GetTime().DeltaTime(), 0.02f);
            times.push_back(GetTime().GameTime());
        }
    };
    auto& probe = scene.CreateObject("probe").AddComponent<Probe>();
    // 0.05 s holds two whole steps, ending at 0.02 and 0.04; the remaining 0.01 s is not stepped
    // in this frame.
    RunFrames(1, 0.05f);
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(probe.times.size(), 2u);
    EXPECT_NEAR(probe.times[0], 0.02, 1e-6);
    EXPECT_NEAR(probe.times[1], 0.04, 1e-6);
    EXPECT_NEAR(time.GameTime(), 0.05, 1e-6) << "outside the step, the frame's game time";
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
}

TEST_F(TimeTest, FixedStepsAreGameTimeSoTheTimeScaleChangesHowMany) {
    auto& counter = scene.CreateObject("fixed").AddComponent<FixedCounter>();
    time.SetTimeScale(0.5f);
    RunFrames(60);  // one real second, half a second of game time
    EXPECT_EQ(counter.calls, 25);
    EXPECT_NEAR(counter.deltaSum, 0.5f, 1e-4f);
}

TEST_F(TimeTest, AHugeTimeScaleSlowsTheGameDownInsteadOfHangingTheFrame) {
    auto& counter = scene.CreateObject("fixed").AddComponent<FixedCounter>();
    // The step limit bounds the work of a frame, and game time advances only by the steps run, so
    // even an infinite scale gives a finite delta.
    for (const float scale : {1e10f, std::numeric_limits<float>::infinity()}) {
        counter.calls = 0;
        time.SetTimeScale(scale);
        // Game time carries on from the previous scale, so only the difference is compared.
        const double before = time.GameTime();
        RunFrames(2);
        EXPECT_EQ(counter.calls, 2 * Engine::Time::kMaximumStepsPerFrame) << scale;
        EXPECT_FLOAT_EQ(time.DeltaTime(), Engine::Time::kMaximumStepsPerFrame * 0.02f) << scale;
        EXPECT_NEAR(time.GameTime() - before, 2 * Engine::Time::kMaximumStepsPerFrame * 0.02, 1e-3);
    }
    time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time.TimeScale(), 0.0f);
}

TEST_F(TimeTest, AQuitAskedForEndsTheFixedStepsOfTheFrame) {
    class Quitter : public Engine::Behaviour {
    public:
        int calls = 0;
        void FixedUpdate() override {
            if (++calls == 3) Engine::Application::Quit();
        }
    };
    auto& quitter = scene.CreateObject("quitter").AddComponent<Quitter>();
    // At this scale a 1/60 s frame asks for about 1.67 s of game time, far more than three steps,
    // so the count of three comes from the quit.
    time.SetTimeScale(100.0f);
    RunFrames(1);
    // The quit request is application-wide state, so it is cleared before anything else can run
    // with it pending.
    Engine::Application::ClearQuit();
    EXPECT_EQ(quitter.calls, 3);
}

TEST_F(TimeTest, NoFixedStepsWhileTimeIsFrozen) {
    auto& counter = scene.CreateObject("fixed").AddComponent<FixedCounter>();
    time.SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(counter.calls, 0);
}

TEST(ManualClock, WallClockLocalAndUtcWithAnOffset) {
    Engine::ManualClock clock;
    const Engine::WallTime start = Engine::ManualClock::DefaultStart();
    EXPECT_EQ(clock.UtcNow(), start);
    EXPECT_EQ(clock.LocalNow(), start);

    clock.SetUtcOffset(std::chrono::hours(-5));
    EXPECT_EQ(clock.LocalNow(), start - 5h);
    EXPECT_EQ(clock.UtcNow(), start);

    Engine::Scene scene(clock);
    EXPECT_EQ(scene.GetTime().LocalNow(), start - 5h);
    EXPECT_EQ(scene.GetTime().UtcNow(), start);
}

TEST(ManualClock, DefaultStartIsNoonOfNewYear2026Utc) {
    using namespace std::chrono;
    const auto start = Engine::ManualClock::DefaultStart();
    // Flooring to whole days gives midnight UTC, which leaves the time of day as the difference.
    const auto day = floor<days>(start);
    EXPECT_EQ(year_month_day(day), year{2026} / January / 1);
    EXPECT_EQ(duration_cast<hours>(start - day), 12h);
}

TEST(ManualClock, AdvanceMovesBothClocksJumpWallOnlyTheWall) {
    Engine::ManualClock clock;
    const Engine::WallTime start = clock.UtcNow();
    clock.Advance(1.5);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 1.5);
    EXPECT_EQ(clock.UtcNow(), start + 1500ms);

    clock.JumpWall(2 * 3600.0);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 1.5);
    EXPECT_EQ(clock.UtcNow(), start + 1500ms + 2h);
}

TEST(ManualClock, AJumpPastWhatTheWallClockHoldsIsRefusedAndMovesNothing) {
    // A signed 64-bit count of nanoseconds covers about 9.22e9 s either way. The 9.3e9 jump
    // exceeds that by itself, whereas -1.0e10 exceeds it too and must still be accepted, because
    // the date it lands on is in range.
    const struct {
        double seconds;
        bool moves;
    } cases[] = {{7.0e9, true},   // from 2026 to 2247
                 {7.5e9, false},  // 2263
                 {9.3e9, false},
                 {-1.0e10, true},   // 1709
                 {-1.2e10, false},  // 1646
                 {1.0e300, false},
                 {std::numeric_limits<double>::infinity(), false},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        // A new clock per case, so an accepted jump does not shift the start of the next.
        Engine::ManualClock clock;
        const Engine::WallTime start = clock.UtcNow();
        EXPECT_EQ(clock.JumpWall(c.seconds), c.moves) << c.seconds;
        EXPECT_EQ(clock.UtcNow() != start, c.moves) << c.seconds;
    }
}

TEST_F(TimeTest, JumpWallDoesNotMoveFrameTime) {
    RunFrames(1);
    // A whole day of wall time between two frames must not show up in the second frame's delta.
    clock.JumpWall(86400.0);
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.0 / 60.0 + 0.1, 1e-6);
}

}  // namespace
