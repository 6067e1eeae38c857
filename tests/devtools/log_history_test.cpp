/*
 * Logs more lines than the history can hold and checks that old entries are dropped while the
 * counts per type still cover every line logged between Start and Stop.
 */
#include "devtools/log_history.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

TEST(LogHistoryTest, KeepsTheNewestMessagesAndCountsEveryOne) {
    VarnelModules::LogHistory history;
    Engine::Debug::LogWarning("before the start");
    history.Start();
    // With the error logged after these, six more lines than the limit arrive, so at least the six
    // oldest must go, while Count still reports them.
    const size_t total = VarnelModules::LogHistory::kMaxEntries + 5;
    for (size_t i = 0; i < total; ++i) Engine::Debug::Log("line " + std::to_string(i));
    Engine::Debug::LogError("last");
    history.Stop();
    Engine::Debug::LogError("after the stop");

    EXPECT_EQ(history.Count(Engine::LogType::Log), static_cast<int>(total));
    EXPECT_EQ(history.Count(Engine::LogType::Error), 1);
    EXPECT_EQ(history.Count(Engine::LogType::Warning), 0);
    const auto entries = history.Entries();
    ASSERT_LE(entries.size(), VarnelModules::LogHistory::kMaxEntries);
    EXPECT_EQ(entries.back().text, "last");
    EXPECT_FALSE(entries.back().stackTrace.empty());
    EXPECT_EQ(entries[entries.size() - 2].text, "line " + std::to_string(total - 1));
}

}  // namespace
