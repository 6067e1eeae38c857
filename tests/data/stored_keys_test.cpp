/*
 * Pins down the text of the names under which values are saved, by comparing what the key
 * constants and key-building functions yield with literals written out by hand. A single table
 * holds the pairs, and one loop compares them.
 */
#include "data/stored_keys.h"

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace Varnel {
namespace {

// The names on disk: a key renamed in code would silently lose what players have stored.
TEST(StoredKeys, KeepTheirStoredNames) {
    using namespace StoredKeys;
    // The right side must stay a literal, since a constant on both sides would pass after a
    // rename. Identifier and text may differ, as with ADJUST_SANDBOX and "ADJUST_SAND_BOX".
    const std::pair<std::string, std::string_view> keys[] = {
        {std::string(PLAYER_DATA_KEY), "PlayerData"},
        {std::string(SERVICE_DATA_KEY), "ServiceData"},
        {std::string(SERVER_URL_KEY), "ServerUrl"},
        {std::string(REJECTED_PLAYER_DATA_PREFIX), "PlayerData.rejected."},
        {std::string(REJECTED_PLAYER_DATA_INDEX), "PlayerData.rejected.index"},
        {std::string(SERVICE_FIRST_TIME), "ServiceFirstTime"},
        {std::string(USER_IDFA), "UserIDFA"},
        {AbVersionKey("AB_20210508"), "VerAB_20210508"},
        {std::string(RESET_AB_TEST_KEY), "AB_20210508"},
        {EventCountKey("show_full_ad"), "EventCount.show_full_ad"},
        {std::string(RETENTION_FIRST_TIME), "Retention.FirstTime"},
        {std::string(RETENTION_LAST_TIME), "Retention.LastTime"},
        {std::string(RETENTION_COUNT_DATE), "Retention.CountDate"},
        {std::string(RETENTION_COUNT_DAY), "Retention.CountDay"},
        {std::string(IS_ACCEPT_CONSENT), "IS_ACCEPT_CONSENT"},
        {std::string(LAST_TOTAL_REV), "ServicesController.LAST_TOTAL_REV"},
        {std::string(APPLOVIN_VERBOSE_LOGGING), "APPLOVIN_VERBOSE_LOGGING"},
        {std::string(ADJUST_SANDBOX), "ADJUST_SAND_BOX"},
        {std::string(LOG_SWITCH_KEY), "DEBUG_LOG_ENABLED"},
        {std::string(NOTIFICATION_SCHEDULE), "Notification.Schedule"},
    };
    // EXPECT_EQ does not stop the loop, so one run lists each name that differs.
    for (const auto& [key, stored] : keys) EXPECT_EQ(key, stored);
}

}  // namespace
}  // namespace Varnel
