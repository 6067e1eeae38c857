#pragma once
// Copies of stored "PlayerData" entries that the game could not load whole, kept in the plain
// store for support: each under its own key named after the UTC time it was found, the most
// recent MAX_KEPT of them, listed oldest first by an index key. No copy is ever overwritten.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"

namespace Varnel {

class IDataService;
class IJsonService;

class RejectedRecords {
public:
    static constexpr size_t MAX_KEPT = 20;

    // Both must outlive this object.
    RejectedRecords(IDataService& plain, const IJsonService& json) : plain_(plain), json_(json) {}

    // Keeps `entry` under a new key for `utcNow` and drops the oldest copies beyond MAX_KEPT.
    // An entry already kept is not kept twice. Returns the key that holds it.
    std::string Keep(std::string_view entry, Engine::WallTime utcNow);

    // The kept keys, oldest first; an index that cannot be read logs one line and lists none.
    std::vector<std::string> Keys() const;

    // "PlayerData.rejected.20261223T101500Z".
    static std::string KeyFor(Engine::WallTime utc);

private:
    std::string UnusedKey(Engine::WallTime utc) const;

    IDataService& plain_;
    const IJsonService& json_;
};

}  // namespace Varnel
