/*
 * Runs coroutine routines through a test scene and checks when they resume and what ends them. A
 * body runs inside StartRoutine up to its first wait, then RunFrames advances the scene and the
 * test compares frame numbers or counters with hand-worked values. A ticker's counter therefore
 * reads 1 before a frame has run. State reaches a body as parameters, because a coroutine frame
 * keeps its parameters but not the captures of the lambda that made it.
 */
#include "engine/routine.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

using ::testing::ElementsAre;

class Host : public Engine::Behaviour {};

// Logs the frame in which the routine reaches each step.
class RoutineTest : public Testing::SceneTest {
public:
    // The base fixture is constructed before this member, so scene already exists when the
    // initializer uses it.
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    std::vector<int64_t> steps;

    // The frame count is 0 until the first RunFrames, so a 0 in steps means the code ran inside
    // StartRoutine.
    void Mark() { steps.push_back(scene.GetTime().FrameCount()); }
    size_t CountOf(Engine::LogType type) const {
        size_t n = 0;
        for (const auto& entry : log.Entries()) n += entry.type == type ? 1 : 0;
        return n;
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenEachNextFrame) {
    auto body = [](RoutineTest& t) -> Engine::Routine {
        t.Mark();
        co_await Engine::NextFrame{};
        t.Mark();
        co_await Engine::NextFrame{};
        t.Mark();
    };
    const Engine::RoutineHandle handle = host.StartRoutine(body(*this));
    EXPECT_THAT(steps, ElementsAre(0));
    EXPECT_TRUE(scene.Routines().IsRunning(handle));
    RunFrames(3);
    EXPECT_THAT(steps, ElementsAre(0, 1, 2));
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NextFrameWaitedDuringAFrameIsNeverTheSameFrame) {
    auto body = [](RoutineTest& t) -> Engine::Routine {
        co_await Engine::NextFrame{};
        t.Mark();
        co_await Engine::NextFrame{};
        t.Mark();
    };
    RunFrames(1);
    // Started between frames 1 and 2, the first wait ends in frame 2. The second begins during
    // frame 2 and must not end there, so it ends in frame 3.
    host.StartRoutine(body(*this));
    RunFrames(3);
    EXPECT_THAT(steps, ElementsAre(2, 3));
}

TEST_F(RoutineTest, GameTimeWaitFollowsTheTimeScale) {
    auto body = [](RoutineTest& t) -> Engine::Routine {
        co_await Engine::WaitForSeconds{1.0f};
        t.Mark();
    };
    scene.GetTime().SetTimeScale(0.5f);
    host.StartRoutine(body(*this));
    // At half scale each 0.1 s frame adds 0.05 game seconds, so the 1 s wait is due in frame 20:
    // after this check and one frame before the end of the next run.
    RunFrames(15, 0.1);  // 0.75 game seconds
    EXPECT_TRUE(steps.empty());
    RunFrames(6, 0.1);  // 1.05
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], 20);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesAGameTimeWait) {
    auto body = [](RoutineTest& t) -> Engine::Routine {
        co_await Engine::WaitForSeconds{0.5f};
        t.Mark();
    };
    host.StartRoutine(body(*this));
    // The scale changes after the wait has begun, so the wait has to follow game time frame by
    // frame and not a due time fixed in advance. The 100 frames cover 10 real seconds.
    scene.GetTime().SetTimeScale(0.0f);
    RunFrames(100, 0.1);
    EXPECT_TRUE(steps.empty());
    scene.GetTime().SetTimeScale(1.0f);
    RunFrames(6, 0.1);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScale) {
    auto body = [](RoutineTest& t) -> Engine::Routine {
        co_await Engine::WaitForSecondsRealtime{0.5f};
        t.Mark();
    };
    scene.GetTime().SetTimeScale(0.0f);
    host.StartRoutine(body(*this));
    // Four frames give 0.4 s and two more make 0.6 s, so neither check sits on the 0.5 s edge
    // where rounding could decide it.
    RunFrames(4, 0.1);
    EXPECT_TRUE(steps.empty());
    RunFrames(2, 0.1);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RoutineTest, RealTimeWaitIsNotCappedByTheMaximumDelta) {
    auto body = [](RoutineTest& t) -> Engine::Routine {
        co_await Engine::WaitForSecondsRealtime{5.0f};
        t.Mark();
        co_await Engine::WaitForSeconds{5.0f};
        t.Mark();
    };
    host.StartRoutine(body(*this));
    RunFrames(1, 6.0f);  // one long frame: real time runs the whole 6 s, game time a capped share
    EXPECT_THAT(steps, ElementsAre(1));
    // This frame alone would cover the 5 s wait if game time were not capped.
    RunFrames(1, 6.0f);
    EXPECT_THAT(steps, ElementsAre(1)) << "the game-time wait sees capped frames";
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
    bool ready = false;
    int checks = 0;
    auto body = [](RoutineTest& t, bool& ready, int& checks) -> Engine::Routine {
        // The predicate refers to the test's own variables, so a later write to ready is seen at
        // the next check.
        co_await Engine::WaitUntil{[&] {
            ++checks;
            return ready;
        }};
        t.Mark();
    };
    host.StartRoutine(body(*this, ready, checks));
    RunFrames(3);
    EXPECT_TRUE(steps.empty());
    // Three checks in three frames also show that StartRoutine does not test the condition itself.
    EXPECT_EQ(checks, 3);
    ready = true;
    RunFrames(1);
    EXPECT_THAT(steps, ElementsAre(4));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> order;
    class Late : public Engine::Behaviour {
    public:
        explicit Late(std::vector<std::string>& order) : order_(order) {}
        void LateUpdate() override { order_.push_back("LateUpdate"); }

    private:
        std::vector<std::string>& order_;
    };
    scene.CreateObject("late").AddComponent<Late>(order);
    auto body = [](std::vector<std::string>& order, const Engine::Time& time) -> Engine::Routine {
        co_await Engine::NextFrame{};
        order.push_back("routine " + std::to_string(time.FrameCount()));
        co_await Engine::WaitForEndOfFrame{};
        order.push_back("end " + std::to_string(time.FrameCount()));
    };
    host.StartRoutine(body(order, scene.GetTime()));
    RunFrames(1);
    // The same frame number in both routine entries shows that the second wait ended within the
    // frame in which it began.
    EXPECT_THAT(order, ElementsAre("routine 1", "LateUpdate", "end 1"));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    auto ticker = [](int& count) -> Engine::Routine {
        for (;;) {
            ++count;
            co_await Engine::NextFrame{};
        }
    };
    int a = 0, b = 0, c = 0;
    Host& other = scene.CreateObject("other").AddComponent<Host>();
    const Engine::RoutineHandle ha = host.StartRoutine(ticker(a));
    host.StartRoutine(ticker(b));
    other.StartRoutine(ticker(c));
    RunFrames(1);
    // By now a has counted once at the start and once in frame 1, so it stays at 2. The second
    // ticker gets one more frame and ends at 3, while c runs through all three frames and reaches
    // 4.
    host.StopRoutine(ha);
    host.StopRoutine(ha);  // twice is harmless
    RunFrames(1);
    host.StopAllRoutines();
    RunFrames(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4) << "another host's routine is untouched";
}

TEST_F(RoutineTest, StoppedWhenTheHostIsSwitchedOffAndNotResumedOnReturn) {
    Engine::GameObject& parent = scene.CreateObject("parent");
    Host& child = scene.CreateObject("child", &parent).AddComponent<Host>();
    int count = 0;
    auto ticker = [](int& count) -> Engine::Routine {
        for (;;) {
            ++count;
            co_await Engine::NextFrame{};
        }
    };
    const Engine::RoutineHandle handle = child.StartRoutine(ticker(count));
    RunFrames(1);
    // Switching off an ancestor ends the routine inside SetActive, without waiting for a frame.
    // The count stays at 2, one from the start and one from frame 1.
    parent.SetActive(false);
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
    parent.SetActive(true);
    RunFrames(3);
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, RoutineSwitchingOffItsOwnObjectEndsAtItsNextWait) {
    int passes = 0;
    auto body = [](Host& host, int& passes) -> Engine::Routine {
        for (;;) {
            ++passes;
            host.GetGameObject().SetActive(false);
            co_await Engine::NextFrame{};
        }
    };
    host.StartRoutine(body(host, passes));
    // The first pass has already run inside StartRoutine and switched the object off. Switching it
    // on before a frame runs shows that the routine has ended and was not merely held back.
    host.GetGameObject().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
    int count = 0;
    auto ticker = [](int& count) -> Engine::Routine {
        for (;;) {
            ++count;
            co_await Engine::NextFrame{};
        }
    };
    host.StartRoutine(ticker(count));
    // Unlike SetActive(false), this leaves the ticker running: one pass at the start and two
    // frames make 3.
    host.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, StoppedWhenTheHostIsDestroyed) {
    int count = 0;
    auto ticker = [](int& count) -> Engine::Routine {
        for (;;) {
            ++count;
            co_await Engine::NextFrame{};
        }
    };
    const Engine::RoutineHandle handle = host.StartRoutine(ticker(count));
    // Destruction waits for the end of the frame, so the ticker still resumes in frame 1 and
    // reaches 2.
    scene.Destroy(host.GetGameObject());
    RunFrames(3);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    struct Self {
        Engine::RoutineHandle handle;
        int passes = 0;
        bool afterStop = false;
    } self;
    auto body = [](Host& host, Self& self) -> Engine::Routine {
        for (;;) {
            // The handle is assigned only after StartRoutine returns, and pass 1 runs before that.
            // Pass 2, in frame 1, is the earliest that can stop the routine through it.
            if (++self.passes == 2) {
                host.StopRoutine(self.handle);
                self.afterStop = true;
            }
            co_await Engine::NextFrame{};
        }
    };
    self.handle = host.StartRoutine(body(host, self));
    RunFrames(4);
    EXPECT_EQ(self.passes, 2);
    EXPECT_TRUE(self.afterStop) << "the body runs on to its next wait";
    EXPECT_FALSE(scene.Routines().IsRunning(self.handle));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnASwitchedOffObjectFailsWithALoggedError) {
    host.GetGameObject().SetActive(false);
    bool ran = false;
    auto body = [](bool& ran) -> Engine::Routine {
        ran = true;
        co_return;
    };
    // Calling body only creates the coroutine. A refused routine is not resumed, so ran stays
    // false.
    const Engine::RoutineHandle handle = host.StartRoutine(body(ran));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ran);
    EXPECT_EQ(CountOf(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("a routine cannot start on 'host': the object is switched off"));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, HandleOfAFinishedRoutineDoesNotStopItsSlotsNextTenant) {
    auto once = []() -> Engine::Routine { co_return; };
    int count = 0;
    auto ticker = [](int& count) -> Engine::Routine {
        for (;;) {
            ++count;
            co_await Engine::NextFrame{};
        }
    };
    // With no wait in its body this routine finishes inside StartRoutine, which frees its slot for
    // the next one.
    const Engine::RoutineHandle finished = host.StartRoutine(once());
    const Engine::RoutineHandle live = host.StartRoutine(ticker(count));
    EXPECT_EQ(live.index, finished.index) << "the fixture expects the slot reused";
    // Both handles have the same index, so the stale one must be told apart by more than that.
    host.StopRoutine(finished);
    RunFrames(1);
    EXPECT_TRUE(scene.Routines().IsRunning(live));
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, ExceptionInABodyIsLoggedAndEndsTheRoutine) {
    auto body = []() -> Engine::Routine {
        // The wait moves the throw into a frame, so the exception has to be caught where the scene
        // resumes routines.
        co_await Engine::NextFrame{};
        throw std::runtime_error("boom");
    };
    const Engine::RoutineHandle handle = host.StartRoutine(body());
    RunFrames(1);
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
    EXPECT_EQ(CountOf(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
