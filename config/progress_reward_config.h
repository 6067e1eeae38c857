#pragma once
// One progress-reward variant: how many allies must fall for each step, and what a step pays.

#include <span>
#include <string>
#include <vector>

#include "config/base_config.h"
#include "config/field_binding.h"

namespace Varnel {

class ProgressRewardConfig : public BaseConfig {
public:
    std::string AlliesKilledString;  // editor input: the thresholds separated by blanks
    std::vector<int> AlliesKilled;   // fallen allies that complete each step
    float rewardAmount = 0.0f;       // percent of the free-gold amount
    int watchAdsRewardAmount = 0;    // multiplier when taken with a rewarded ad

    // The threshold of step `level`; every step beyond the last needs the last threshold. An
    // empty table is bad content: it logs an error and no step ever completes.
    int AlliesKilledByLevel(int level) const;
    // AlliesKilled from AlliesKilledString. A token that is no integer logs an error naming it
    // and is skipped; returns false when one was.
    bool ApplyData();
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::ProgressRewardConfig>>
VarnelModules::RowFields<Varnel::ProgressRewardConfig>();
