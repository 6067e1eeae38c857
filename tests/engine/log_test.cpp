/*
 * Writes entries to the process-wide logger and checks what its listeners receive: type, text,
 * local time and, for the graver types, a stack trace. The filter decides which types pass, and a
 * subscription object decides how long a listener is called. Since filter and clock are shared by
 * the whole process, a test that changes them relies on the fixture to restore them.
 */
#include "engine/log.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::LogType;

// The log is one per process: put its filter and clock back after each test.
class Log : public ::testing::Test {
protected:
    // A destructor runs even when an ASSERT ends the test early. Exception is the filter that lets
    // every type through, and the null clock drops the pointer to a clock that was local to the
    // test body.
    ~Log() override {
        Engine::Logger::Instance().SetFilter(LogType::Exception);
        Engine::Logger::Instance().SetClock(nullptr);
    }
};

TEST_F(Log, EntriesCarryTypeAndText) {
    Testing::LogCapture log;
    Engine::Debug::Log("plain");
    Engine::Debug::LogWarning("careful");
    Engine::Debug::LogError("broken");
    Engine::Debug::LogException("thrown");
    Engine::Logger::Instance().Write(LogType::Assert, "asserted");
    // The count must be asserted, not just expected, because the loop below indexes five entries.
    ASSERT_EQ(log.Entries().size(), 5u);
    const std::pair<LogType, std::string> expected[] = {{LogType::Log, "plain"},
                                                        {LogType::Warning, "careful"},
                                                        {LogType::Error, "broken"},
                                                        {LogType::Exception, "thrown"},
                                                        {LogType::Assert, "asserted"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.Entries()[i].type, expected[i].first);
        EXPECT_EQ(log.Entries()[i].text, expected[i].second);
    }
}

TEST_F(Log, TypeNames) {
    EXPECT_EQ(Engine::LogTypeName(LogType::Error), "Error");
    EXPECT_EQ(Engine::LogTypeName(LogType::Assert), "Assert");
    EXPECT_EQ(Engine::LogTypeName(LogType::Warning), "Warning");
    EXPECT_EQ(Engine::LogTypeName(LogType::Log), "Log");
    EXPECT_EQ(Engine::LogTypeName(LogType::Exception), "Exception");
}

TEST_F(Log, FilterPassesThatSeverityAndWorseExceptionAlways) {
    struct Case {
        LogType filter;
        std::vector<LogType> passes;
    };
    // The order from worst to mildest is Error, Assert, Warning, Log. Exception stands outside it:
    // it passes under each filter and, used as the filter itself, holds nothing back. The types in
    // a row must follow the order of the array `all`, since the lists are compared element by
    // element.
    const Case cases[] = {
        {LogType::Warning, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Exception}},
        {LogType::Error, {LogType::Error, LogType::Exception}},
        {LogType::Assert, {LogType::Error, LogType::Assert, LogType::Exception}},
        {LogType::Log,
         {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
        {LogType::Exception,
         {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
    };
    const LogType all[] = {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log,
                           LogType::Exception};
    for (const Case& c : cases) {
        // A new capture for each case keeps entries written under the previous filter out of the
        // comparison.
        Testing::LogCapture log;
        Engine::Logger::Instance().SetFilter(c.filter);
        for (LogType type : all) Engine::Logger::Instance().Write(type, "x");
        std::vector<LogType> got;
        for (const auto& entry : log.Entries()) got.push_back(entry.type);
        EXPECT_EQ(got, c.passes) << "filter " << Engine::LogTypeName(c.filter);
        // Allows must give the same answer as Write, so that callers can ask before they build a
        // message.
        for (LogType type : all) {
            const bool passes = std::find(c.passes.begin(), c.passes.end(), type) != c.passes.end();
            EXPECT_EQ(Engine::Logger::Instance().Allows(type), passes);
        }
    }
}

TEST_F(Log, SubscribersReceiveUntilTheirSubscriptionEnds) {
    // This second listener outlives the block below and shows that "three" was still logged after
    // the first one had gone.
    Testing::LogCapture keep;
    std::vector<std::string> seen;
    {
        Engine::Subscription subscription = Engine::Logger::Instance().Subscribe(
            [&](const Engine::LogEntry& entry) { seen.push_back(entry.text); });
        Engine::Debug::Log("one");
        // Moving hands the connection over without a break: the source reports itself
        // disconnected, "two" still arrives, and the end of the block disconnects through `moved`.
        Engine::Subscription moved = std::move(subscription);
        EXPECT_FALSE(subscription.Connected());
        Engine::Debug::Log("two");
    }
    Engine::Debug::Log("three");
    EXPECT_THAT(seen, ::testing::ElementsAre("one", "two"));
    EXPECT_EQ(keep.Entries().size(), 3u);

    Engine::Subscription explicitEnd = Engine::Logger::Instance().Subscribe(
        [&](const Engine::LogEntry& entry) { seen.push_back(entry.text); });
    explicitEnd.Disconnect();
    // Disconnecting twice is allowed; the second call has nothing left to end.
    explicitEnd.Disconnect();
    Engine::Debug::Log("four");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Log, SubscriberMayUnsubscribeItselfWhileCalled) {
    Testing::LogCapture keep;
    int calls = 0;
    // Declared before subscribing so that the callback can capture it by reference and reach the
    // subscription assigned afterwards.
    Engine::Subscription self;
    self = Engine::Logger::Instance().Subscribe([&](const Engine::LogEntry&) {
        ++calls;
        // This removes the listener while the logger is still delivering to it, so delivery must
        // cope with its listeners changing during a call.
        self.Disconnect();
    });
    Engine::Debug::Log("a");
    Engine::Debug::Log("b");
    EXPECT_EQ(calls, 1);
}

TEST_F(Log, StackTraceOnlyForErrorsAssertsAndExceptions) {
    Testing::LogCapture log;
    Engine::Debug::Log("l");
    Engine::Debug::LogWarning("w");
    Engine::Debug::LogError("e");
    Engine::Logger::Instance().Write(LogType::Assert, "a");
    Engine::Debug::LogException("x");
    ASSERT_EQ(log.Entries().size(), 5u);
    EXPECT_TRUE(log.Entries()[0].stackTrace.empty());
    EXPECT_TRUE(log.Entries()[1].stackTrace.empty());
    // Entries 2 to 4 are the error, the assert and the exception, in the order written above.
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_FALSE(log.Entries()[i].stackTrace.empty()) << log.Entries()[i].text;
    }
}

TEST_F(Log, LocalTimeComesFromTheManualClock) {
    using namespace std::chrono_literals;
    Testing::LogCapture log;
    Engine::ManualClock clock;
    clock.SetUtcOffset(std::chrono::hours(3));
    // The logger keeps using this clock for later entries, so it must stay alive as long as
    // anything logs through it.
    Engine::Logger::Instance().SetClock(&clock);
    Engine::Debug::Log("first");
    clock.Advance(90.0);
    Engine::Debug::LogError("second");
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].localTime, Engine::ManualClock::DefaultStart() + 3h);
    // Local time is the clock's UTC time plus the offset, so advancing by 90 s moves the second
    // entry by just that much.
    EXPECT_EQ(log.Entries()[1].localTime, Engine::ManualClock::DefaultStart() + 3h + 90s);
}

}  // namespace
