#pragma once
// Gold amounts of the reward popups, worked in 64 bits and kept inside what the player's gold can
// hold, [0, 2147483647]: a doubled or multiplied reward near the top never wraps round.

#include <cstdint>

namespace Varnel {

struct OnlineGoldConfig;

namespace RewardGold {

inline constexpr int64_t MAX_GOLD = 2147483647;

int Clamp(int64_t gold);               // into [0, MAX_GOLD]
int Times(int gold, int64_t factor);   // gold x factor
int Sum(int gold, int64_t add);        // gold + add
int Percent(float percent, int gold);  // percent / 100 x gold, truncated
// The free-gold and progress-reward base: ratioGoldRV x the per-minute rate, at least
// minFreeGoldRV.
int FreeGold(const OnlineGoldConfig& config, int goldIdleOnline);

}  // namespace RewardGold

}  // namespace Varnel
