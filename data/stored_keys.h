#pragma once
// Every key the game keeps in the platform's stored settings, with the store that holds it:
// protected = SecurePrefsModule, plain = PrefsModule, direct = Engine::StoredSettings itself.
// Protected keys are stored under a hashed entry name (SecurityPrefs::EntryName).

#include <string>
#include <string_view>

namespace Varnel::StoredKeys {

inline constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";    // protected: PlayerSecret JSON
inline constexpr std::string_view SERVICE_DATA_KEY = "ServiceData";  // protected: ServiceData JSON
inline constexpr std::string_view SERVER_URL_KEY = "ServerUrl";  // protected: time endpoint address

inline constexpr std::string_view SERVICE_FIRST_TIME = "ServiceFirstTime";  // plain: bool

// Plain: each A/B test stores its group (int) under its KeyName ("AB_20210508") and the version
// code it was assigned in (int) under "Ver" + KeyName.
inline constexpr std::string_view AB_VERSION_PREFIX = "Ver";
inline std::string AbVersionKey(std::string_view keyName) {
    return std::string(AB_VERSION_PREFIX) + std::string(keyName);
}

// Plain: how often an analytics event happened (int).
inline constexpr std::string_view COUNT_PREFIX = "EventCount.";
inline std::string EventCountKey(std::string_view eventId) {
    return std::string(COUNT_PREFIX) + std::string(eventId);
}

// Plain: the remote switch for custom analytics events (bool) is stored under the keyName of its
// remote-settings record, a value of the services configuration rather than a fixed key.

inline constexpr std::string_view IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";  // direct: int 1
// Direct: legacy revenue total (float), read once and then deleted.
inline constexpr std::string_view LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";
// Direct developer switches of the cheat menu (int 0 or 1).
inline constexpr std::string_view APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";
inline constexpr std::string_view ADJUST_SANDBOX = "ADJUST_SAND_BOX";
inline constexpr std::string_view LOG_SWITCH_KEY = "DEBUG_LOG_ENABLED";  // 1 = full logging

}  // namespace Varnel::StoredKeys
