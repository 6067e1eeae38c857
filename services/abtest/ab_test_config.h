#pragma once
// One A/B test as the services configuration lists it.

#include <string>
#include <vector>

namespace Varnel {

struct ABTestConfig {
    std::string KeyName;  // "AB_" + yyyymmdd; also its stored key and its analytics event
    bool IsActive = false;
    bool IsOnlyNewInstall = false;
    bool IsOverride = false;
    std::vector<std::string> ListEventsAB;  // group names, KeyName + "_v" + n
    std::vector<int> ListRandomRatio;       // weight of each group
    int DefaultValue = 0;
    bool IsForceValue = false;
    int ForceValue = 0;

    std::string GetLastAbName() const;  // the last group's name; empty without groups
    // Every weight 1 (one per group); the names after the first renumbered KeyName + "_v" + n,
    // counting up from the number after "_v" in the first (0 when it has none).
    void SetDefaultRatioAndAB();
};

}  // namespace Varnel
