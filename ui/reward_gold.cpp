/*
 * Amounts are computed in a type wider than int and limited before being narrowed back, so a
 * negative result becomes 0 and an excessive one MAX_GOLD.
 */
#include "ui/reward_gold.h"

#include <algorithm>
#include <cmath>

#include "config/online_gold_config.h"

namespace Varnel::RewardGold {

int Clamp(int64_t gold) {
    return static_cast<int>(std::clamp<int64_t>(gold, 0, MAX_GOLD));
}

int Times(int gold, int64_t factor) {
    // Both within int range: the product fits 64 bits.
    return Clamp(int64_t{gold} * std::clamp<int64_t>(factor, -MAX_GOLD, MAX_GOLD));
}

int Sum(int gold, int64_t add) {
    return Clamp(int64_t{gold} + std::clamp<int64_t>(add, -MAX_GOLD, MAX_GOLD));
}

int Percent(float percent, int gold) {
    const double value = std::trunc(static_cast<double>(percent) / 100.0 * gold);
    // Written as a negated comparison so that NaN also gives 0.
    if (!(value > 0.0)) return 0;
    // The limit is tested before the cast, since converting a double outside int's range is
    // undefined.
    return value >= static_cast<double>(MAX_GOLD) ? static_cast<int>(MAX_GOLD)
                                                  : static_cast<int>(value);
}

int FreeGold(const OnlineGoldConfig& config, int goldIdleOnline) {
    // A ratio of 5 and a rate of 30 give 150, which a minimum of 200 raises to 200.
    const int64_t gold = int64_t{config.ratioGoldRV} * int64_t{goldIdleOnline};
    return Clamp(std::max<int64_t>(gold, config.minFreeGoldRV));
}

}  // namespace Varnel::RewardGold
