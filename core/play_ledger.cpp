/*
 * Sums gold changes by source and counts deaths by unit kind, in the one PlayLedger that Pool
 * makes on first use.
 */
#include "core/play_ledger.h"

#include <algorithm>

#include "core/pool.h"

namespace Varnel {

// Purchase is skipped, so spending does not lower the sum: 50 from coins, 20 from rewards and -30
// for an upgrade give 70.
int64_t PlayLedger::Earned() const {
    int64_t earned = 0;
    for (size_t i = 0; i < gold.size(); ++i) {
        if (static_cast<GoldSource>(i) != GoldSource::Purchase) earned += gold[i];
    }
    return earned;
}

namespace {

struct SourceKind {
    std::string_view text;
    bool isPrefix;  // followed by a name, a unit kind or "_Ads"
    GoldSource kind;
};

constexpr SourceKind kSourceKinds[] = {
    {"BuildAllyBarrack", false, GoldSource::Purchase},
    {"UpgradeAllyBarrack_", true, GoldSource::Purchase},
    {"OnUpgradeUnit_", true, GoldSource::Purchase},
    {"UPGRADE_IDLE_GOLD", false, GoldSource::Purchase},
    {"ProgressReward", true, GoldSource::ProgressReward},  // "_Ads" after an ad
    {"OfflineGold", false, GoldSource::Other},
    {"FreeGoldAds", false, GoldSource::Other},
};

}  // namespace

// The table yields no OnlineIdle, Coins or DestroyReward: a caller booking one of those has to
// pass the kind to BookGold itself.
GoldSource GoldSourceOf(std::string_view source) {
    for (const SourceKind& entry : kSourceKinds) {
        if (entry.isPrefix ? source.starts_with(entry.text) : source == entry.text) {
            return entry.kind;
        }
    }
    return GoldSource::Other;
}

void BookGold(GoldSource source, int64_t change) {
    Pool::Get<PlayLedger>()->Gold(source) += change;
}

void BookDeath(UnitTeam team, UnitType type) {
    const auto& kinds = kAllUnitTypes;
    const auto at = std::find(kinds.begin(), kinds.end(), type);
    if (at == kinds.end()) return;
    PlayLedger& ledger = *Pool::Get<PlayLedger>();
    auto& counts = team == UnitTeam::Ally ? ledger.alliesLost : ledger.enemiesKilled;
    // The index is the place in kAllUnitTypes, not the enum's value.
    ++counts[static_cast<size_t>(at - kinds.begin())];
}

}  // namespace Varnel
