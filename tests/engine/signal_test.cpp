/*
 * Checks the callback order of Engine::Signal and what happens when its list changes during a
 * raise. Callbacks connect, disconnect or destroy the signal while Emit is running, and counters
 * show who was still called. Several subscriptions are declared before the callback that captures
 * them, since the callback needs a name to refer to.
 */
#include "engine/signal.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(Signal, CallsInOrderOfConnection) {
    Engine::Signal<int> signal;
    std::vector<int> calls;
    Engine::Subscription a = signal.Connect([&](int v) { calls.push_back(v); });
    Engine::Subscription b = signal.Connect([&](int v) { calls.push_back(v * 10); });
    signal.Emit(2);
    EXPECT_THAT(calls, ElementsAre(2, 20));
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signal, ConnectDuringARaiseWaitsForTheNextRaise) {
    Engine::Signal<> signal;
    int late = 0;
    Engine::Subscription added;
    Engine::Subscription adder = signal.Connect([&] {
        // The Connected test keeps the second raise from adding another listener, so late ends at
        // exactly 1.
        if (!added.Connected()) added = signal.Connect([&] { ++late; });
    });
    signal.Emit();
    EXPECT_EQ(late, 0);
    signal.Emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, DisconnectedDuringARaiseIsNotCalledAgain) {
    Engine::Signal<> signal;
    int second = 0;
    Engine::Subscription b;
    // This callback runs first and removes the other before its turn, so second stays 0 even in
    // the first raise. In the second raise it disconnects an already disconnected subscription.
    Engine::Subscription a = signal.Connect([&] { b.Disconnect(); });
    b = signal.Connect([&] { ++second; });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(signal.Count(), 1u);
}

// Notes in *alive when the callback that was connected is destroyed; copies and moved-from
// shells do not count.
struct Tracked {
    bool* alive;
    std::function<void()> body;
    Tracked(bool* a, std::function<void()> b) : alive(a), body(std::move(b)) {}
    Tracked(const Tracked& other) : alive(other.alive), body(other.body) {}
    Tracked(Tracked&& other) noexcept
        : alive(std::exchange(other.alive, nullptr)), body(std::move(other.body)) {}
    ~Tracked() {
        if (alive) *alive = false;
    }
    void operator()() const { body(); }
};

TEST(Signal, CallbackDisconnectingItselfStaysAliveUntilItReturns) {
    Engine::Signal<> signal;
    bool alive = true;
    bool aliveAfterDisconnect = false;
    Engine::Subscription self;
    self = signal.Connect(Tracked(&alive, [&] {
        self.Disconnect();
        // Read after Disconnect but inside the callback: it would be false if disconnecting had
        // destroyed the running callback.
        aliveAfterDisconnect = alive;
    }));
    signal.Emit();
    EXPECT_TRUE(aliveAfterDisconnect);
    signal.Emit();
    EXPECT_EQ(signal.Count(), 0u);
}

TEST(Signal, CallbackConnectingManyDuringARaiseKeepsRunning) {
    // small callbacks live inside the list itself: growing it must not move the running one
    Engine::Signal<> signal;
    std::vector<Engine::Subscription> added;
    int runs = 0;
    Engine::Subscription adder = signal.Connect([&added, &signal, &runs] {
        for (int i = 0; i < 64; ++i) added.push_back(signal.Connect([&runs] { ++runs; }));
        ++runs;
    });
    signal.Emit();
    // The 64 new listeners wait for the next raise, so only the adder has counted. With it the
    // signal holds 65.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(signal.Count(), 65u);
}

TEST(Signal, SubscriptionOutlivingTheSignalIsHarmless) {
    Engine::Subscription subscription;
    {
        auto signal = std::make_unique<Engine::Signal<>>();
        subscription = signal->Connect([] {});
    }
    // Connected stays true after the signal has gone and turns false only with Disconnect.
    EXPECT_TRUE(subscription.Connected());
    subscription.Disconnect();
    EXPECT_FALSE(subscription.Connected());
}

TEST(Signal, OwnerDestroyedByACallbackFinishesTheRaiseSafely) {
    auto signal = std::make_unique<Engine::Signal<>>();
    int after = 0;
    // Resetting the pointer destroys the signal inside its own Emit. The second listener must
    // still run, so the raise needs callbacks that outlive the signal object.
    Engine::Subscription a = signal->Connect([&] { signal.reset(); });
    Engine::Subscription b = signal->Connect([&] { ++after; });
    signal->Emit();
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(Signal, DisconnectAllSilencesEveryListener) {
    Engine::Signal<> signal;
    int calls = 0;
    Engine::Subscription a = signal.Connect([&] { ++calls; });
    signal.DisconnectAll();
    signal.Emit();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(signal.Count(), 0u);
}

}  // namespace
