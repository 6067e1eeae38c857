/*
 * Keeps copies of rejected save entries in the plain store, together with a JSON list of their
 * keys. Keep loads that list through Keys, looks for an identical copy, and otherwise stores the
 * entry under a fresh key, trims the oldest and writes the list back.
 */
#include "data/rejected_records.h"

#include <chrono>

#include <fmt/format.h>

#include "data/data_service.h"
#include "data/json_service.h"
#include "data/stored_keys.h"
#include "engine/log.h"

namespace Varnel {

std::string RejectedRecords::KeyFor(Engine::WallTime utc) {
    using namespace std::chrono;
    // Drops the fraction, so two entries found within one second get the same base key; UnusedKey
    // tells them apart.
    const auto second = floor<seconds>(utc);
    const auto day = floor<days>(second);
    const year_month_day date{day};
    const hh_mm_ss time{second - day};
    return fmt::format("{}{:04}{:02}{:02}T{:02}{:02}{:02}Z",
                       StoredKeys::REJECTED_PLAYER_DATA_PREFIX, static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::string RejectedRecords::UnusedKey(Engine::WallTime utc) const {
    const std::string base = KeyFor(utc);
    std::string key = base;
    // Asks the store rather than the index, so copies that are no longer listed are not
    // overwritten either. The second copy of a second ends in "-2", the third in "-3".
    for (int suffix = 2; plain_.HasKey(key); ++suffix) key = fmt::format("{}-{}", base, suffix);
    return key;
}

std::vector<std::string> RejectedRecords::Keys() const {
    const std::string text = plain_.GetString(StoredKeys::REJECTED_PLAYER_DATA_INDEX, {});
    if (text.empty()) return {};
    const JsonDocument index = json_.ReadDocument(text);
    std::vector<std::string> keys;
    if (index.is_array()) {
        for (const JsonDocument& key : index) {
            if (!key.is_string()) {
                // One entry that is not a string rejects the whole list: with keys emptied, the
                // size check below fails and the warning follows. An empty array passes that check
                // and returns quietly.
                keys.clear();
                break;
            }
            keys.push_back(key.get<std::string>());
        }
        if (keys.size() == index.size()) return keys;
    }
    Engine::Debug::LogWarning(
        fmt::format("RejectedRecords: \"{}\" is not a list of keys; the copies it listed stay "
                    "stored but are no longer counted",
                    StoredKeys::REJECTED_PLAYER_DATA_INDEX));
    return {};
}

std::string RejectedRecords::Keep(std::string_view entry, Engine::WallTime utcNow) {
    std::vector<std::string> keys = Keys();
    for (const std::string& key : keys) {
        // A repeated entry returns its existing key and leaves its place in the order as it was.
        if (plain_.GetString(key, {}) == entry) return key;
    }
    std::string key = UnusedKey(utcNow);
    plain_.SetString(key, entry);
    keys.push_back(key);
    // New keys go to the back, so the front is the oldest: with 20 listed, the 21st pushes out
    // one.
    while (keys.size() > MAX_KEPT) {
        plain_.DeleteKey(keys.front());
        keys.erase(keys.begin());
    }
    plain_.SetString(StoredKeys::REJECTED_PLAYER_DATA_INDEX, json_.ToJson(keys));
    return key;
}

}  // namespace Varnel
