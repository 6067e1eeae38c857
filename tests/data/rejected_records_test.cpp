/*
 * Checks how RejectedRecords stores player records that could not be used: each goes under its own
 * key made from the UTC time, and an index entry lists those keys, oldest first. The tests call
 * Keep with chosen times and then look at the backing store directly, since the promise is about
 * what stays there. Nothing already stored may be overwritten, and the number kept is limited.
 */
#include "data/rejected_records.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "data/json_module.h"
#include "data/prefs_module.h"
#include "data/stored_keys.h"
#include "engine/memory_stored_settings.h"
#include "tests/support/scene_fixture.h"

namespace Varnel {
namespace {

using std::chrono::seconds;

Engine::WallTime Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The parameters hide the chrono types of the same name, hence the full qualification.
    return sys_days{year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                   std::chrono::day{day}}} +
           hours{hour} + minutes{minute} + std::chrono::seconds{second};
}

class RejectedRecordsTest : public ::testing::Test {
protected:
    // Reads the raw index text past RejectedRecords, to see what was written.
    std::string Index() const {
        return store.GetString(std::string(StoredKeys::REJECTED_PLAYER_DATA_INDEX));
    }

    Testing::LogCapture log;
    // Declared in order of use: plain is built on store and json, and records on plain and json.
    Engine::MemoryStoredSettings store;
    JsonModule json;
    PrefsModule plain{store, json};
    RejectedRecords records{plain, json};
};

TEST_F(RejectedRecordsTest, KeysNameTheUtcSecond) {
    EXPECT_EQ(RejectedRecords::KeyFor(Utc(2026, 12, 23, 10, 15, 0)),
              "PlayerData.rejected.20261223T101500Z");
    // Milliseconds are cut, not rounded up to the next second, and single digits are padded with a
    // zero.
    EXPECT_EQ(RejectedRecords::KeyFor(Utc(2027, 1, 2, 3, 4, 5) + std::chrono::milliseconds(999)),
              "PlayerData.rejected.20270102T030405Z");
}

TEST_F(RejectedRecordsTest, RecordsOfOneSecondGetASuffixAndNoneIsOverwritten) {
    const Engine::WallTime now = Utc(2026, 12, 23, 10, 15, 0);
    EXPECT_EQ(records.Keep("first", now), "PlayerData.rejected.20261223T101500Z");
    EXPECT_EQ(records.Keep("second", now), "PlayerData.rejected.20261223T101500Z-2");
    // Half a second later is still the same key, so the count goes on to -3.
    EXPECT_EQ(records.Keep("third", now + std::chrono::milliseconds(500)),
              "PlayerData.rejected.20261223T101500Z-3");
    EXPECT_EQ(store.GetString("PlayerData.rejected.20261223T101500Z"), "first");
    EXPECT_EQ(store.GetString("PlayerData.rejected.20261223T101500Z-2"), "second");
    EXPECT_EQ(store.GetString("PlayerData.rejected.20261223T101500Z-3"), "third");
    EXPECT_EQ(records.Keys().size(), 3u);

    // A key that holds something the index does not list is left alone as well.
    store.SetString("PlayerData.rejected.20261223T101501Z", "kept by hand");
    EXPECT_EQ(records.Keep("fourth", now + seconds(1)), "PlayerData.rejected.20261223T101501Z-2");
    EXPECT_EQ(store.GetString("PlayerData.rejected.20261223T101501Z"), "kept by hand");
}

TEST_F(RejectedRecordsTest, TheMostRecentTwentyAreKept) {
    const Engine::WallTime start = Utc(2026, 12, 23, 10, 0, 0);
    // 23 records with room for 20: numbers 0 to 2 go, and number 3 becomes the oldest.
    for (int i = 0; i < 23; ++i) records.Keep("record " + std::to_string(i), start + seconds(i));
    const std::vector<std::string> keys = records.Keys();
    ASSERT_EQ(keys.size(), RejectedRecords::MAX_KEPT);
    EXPECT_EQ(keys.front(), "PlayerData.rejected.20261223T100003Z");
    EXPECT_EQ(keys.back(), "PlayerData.rejected.20261223T100022Z");
    EXPECT_EQ(store.GetString(keys.front()), "record 3");
    for (const char* dropped :
         {"PlayerData.rejected.20261223T100000Z", "PlayerData.rejected.20261223T100002Z"}) {
        // The stored text goes too, not just its place in the index.
        EXPECT_FALSE(store.HasKey(dropped)) << dropped;
    }
}

TEST_F(RejectedRecordsTest, AnEntryAlreadyKeptIsNotKeptTwice) {
    // A start that fails before its first save finds the same entry at the next start.
    const Engine::WallTime now = Utc(2026, 12, 23, 10, 0, 0);
    const std::string key = records.Keep("same", now);
    // The same text returns its first key, although a minute later would give a new one.
    EXPECT_EQ(records.Keep("same", now + seconds(60)), key);
    EXPECT_EQ(records.Keys(), std::vector<std::string>{key});
}

TEST_F(RejectedRecordsTest, AnUnreadableIndexIsLoggedAndStartsOverWithoutOverwriting) {
    const Engine::WallTime now = Utc(2026, 12, 23, 10, 0, 0);
    records.Keep("older", now);
    // Broken text, a wrong top level, and a list with one entry that is no text. The last is
    // refused whole; "x" is not kept.
    for (const char* index : {"not json", R"({"a":1})", R"(["x",3])"}) {
        log.Clear();
        store.SetString(std::string(StoredKeys::REJECTED_PLAYER_DATA_INDEX), index);
        EXPECT_TRUE(records.Keys().empty()) << index;
        EXPECT_TRUE(
            log.Contains("RejectedRecords: \"PlayerData.rejected.index\" is not a list of "
                         "keys"))
            << index;
    }
    // The index no longer knows the older record, but its key is still taken in the store, so the
    // suffix is used.
    EXPECT_EQ(records.Keep("newer", now), "PlayerData.rejected.20261223T100000Z-2");
    EXPECT_EQ(store.GetString("PlayerData.rejected.20261223T100000Z"), "older");
    // The new index lists just the new key; the older record stays stored without being listed.
    EXPECT_EQ(Index(), R"(["PlayerData.rejected.20261223T100000Z-2"])");
}

}  // namespace
}  // namespace Varnel
