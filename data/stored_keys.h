#pragma once
// Every key the game keeps in the platform's stored settings, with the store that holds it:
// protected = SecurePrefsModule, plain = PrefsModule, direct = Engine::StoredSettings itself.
// Protected keys are stored under a hashed entry name (SecurityPrefs::EntryName). A key that
// changes by a letter loses what was stored under it, so code names them only through here;
// docs/stored_settings.md lists them for support.

#include <string>
#include <string_view>

namespace Varnel::StoredKeys {

inline constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";    // protected: PlayerSecret JSON
inline constexpr std::string_view SERVICE_DATA_KEY = "ServiceData";  // protected: ServiceData JSON
inline constexpr std::string_view SERVER_URL_KEY = "ServerUrl";  // protected: time endpoint address

// Plain: each stored "PlayerData" entry that could not be loaded whole, as it was stored (the
// protected entry's text), under the prefix followed by the UTC time it was found,
// "PlayerData.rejected.20261223T101500Z" (a "-2", "-3", ... suffix within one second). The index
// lists the kept keys, oldest first, as a JSON array of texts.
inline constexpr std::string_view REJECTED_PLAYER_DATA_PREFIX = "PlayerData.rejected.";
inline constexpr std::string_view REJECTED_PLAYER_DATA_INDEX = "PlayerData.rejected.index";

inline constexpr std::string_view SERVICE_FIRST_TIME = "ServiceFirstTime";  // plain: bool
// Reserved for the advertising id; the game reads the id afresh each run and stores nothing here.
inline constexpr std::string_view USER_IDFA = "UserIDFA";

// Plain: each A/B test stores its group (int) under its KeyName ("AB_20210508") and the version
// code it was assigned in (int) under "Ver" + KeyName.
inline constexpr std::string_view AB_VERSION_PREFIX = "Ver";
inline std::string AbVersionKey(std::string_view keyName) {
    return std::string(AB_VERSION_PREFIX) + std::string(keyName);
}
// Plain: a save record of version 1.3.0 on a device where this A/B test ran starts over.
inline constexpr std::string_view RESET_AB_TEST_KEY = "AB_20210508";

// Plain: how often an analytics event happened (int).
inline constexpr std::string_view COUNT_PREFIX = "EventCount.";
inline std::string EventCountKey(std::string_view eventId) {
    return std::string(COUNT_PREFIX) + std::string(eventId);
}

// Plain: the retention day counters of analytics.
inline constexpr std::string_view RETENTION_FIRST_TIME = "Retention.FirstTime";  // ticks, as text
inline constexpr std::string_view RETENTION_LAST_TIME = "Retention.LastTime";    // ticks, as text
inline constexpr std::string_view RETENTION_COUNT_DATE = "Retention.CountDate";  // int
inline constexpr std::string_view RETENTION_COUNT_DAY = "Retention.CountDay";    // int

// Plain: the remote switch for custom analytics events (bool) is stored under the keyName of its
// remote-settings record, a value of the services configuration rather than a fixed key.

inline constexpr std::string_view IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";  // direct: int 1
// Direct: legacy revenue total (float), read once and then deleted.
inline constexpr std::string_view LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";
// Direct developer switches of the cheat menu (int 0 or 1).
inline constexpr std::string_view APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";
inline constexpr std::string_view ADJUST_SANDBOX = "ADJUST_SAND_BOX";
inline constexpr std::string_view LOG_SWITCH_KEY = "DEBUG_LOG_ENABLED";  // 1 = full logging
// Direct: the pending reminders, a JSON array of {title, message, fireTime (UTC seconds)}.
inline constexpr std::string_view NOTIFICATION_SCHEDULE = "Notification.Schedule";

}  // namespace Varnel::StoredKeys
