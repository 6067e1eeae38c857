#pragma once
// What play earns, spends and loses, by source and kind, since the run began: the designers'
// reports read it, nothing in the game does. Pool holds the run's one ledger.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/game_types.h"

namespace Varnel {

enum class GoldSource { Other, OnlineIdle, Coins, DestroyReward, ProgressReward, Purchase, Count };

inline constexpr std::array<std::string_view, static_cast<size_t>(GoldSource::Count)>
    kGoldSourceNames = {"other",          "onlineIdle",      "coins",
                        "destroyRewards", "progressRewards", "purchases"};

struct PlayLedger {
    std::array<int64_t, static_cast<size_t>(GoldSource::Count)> gold{};  // change, by source
    std::array<int, kAllUnitTypes.size()> alliesLost{};                  // by kind, unlock order
    std::array<int, kAllUnitTypes.size()> enemiesKilled{};

    int64_t& Gold(GoldSource source) { return gold[static_cast<size_t>(source)]; }
    int64_t Earned() const;  // every positive source together
};

// The kind of a gold change from its analytics source text ("BuildAllyBarrack",
// "OnUpgradeUnit_Archer", "ProgressReward", ...); Other for a text it does not know.
GoldSource GoldSourceOf(std::string_view source);
void BookGold(GoldSource source, int64_t change);  // a change of the player's gold
void BookDeath(UnitTeam team, UnitType type);      // a soldier's death

}  // namespace Varnel
