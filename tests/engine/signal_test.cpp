#include "engine/signal.h"

#include <memory>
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
    Engine::Subscription a = signal.Connect([&] { b.Disconnect(); });
    b = signal.Connect([&] { ++second; });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(signal.Count(), 1u);
}

TEST(Signal, SubscriptionOutlivingTheSignalIsHarmless) {
    Engine::Subscription subscription;
    {
        auto signal = std::make_unique<Engine::Signal<>>();
        subscription = signal->Connect([] {});
    }
    EXPECT_TRUE(subscription.Connected());
    subscription.Disconnect();
    EXPECT_FALSE(subscription.Connected());
}

TEST(Signal, OwnerDestroyedByACallbackFinishesTheRaiseSafely) {
    auto signal = std::make_unique<Engine::Signal<>>();
    int after = 0;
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
