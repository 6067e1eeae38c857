#pragma once
// The attribution event table: per game event its Adjust tokens and switches. Its names also
// define the ad-count milestones ("rev_inter_10" makes 10 a milestone of interstitials).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/revenue/rev_ad_type.h"

namespace Varnel {

struct AdjustAnalyticEventConfig {
    struct PlatformParam {
        std::string adjustEventId;
        bool isPushEventFirebase = false;
        bool isAdjustRev = false;
    };
    struct Param {
        std::string gameEvent;
        PlatformParam android;
        PlatformParam iOS;
    };

    std::string adjustEventConfigUrl;
    std::vector<Param> listData;

    // Game event name -> Android token, for rows where both are set; later rows win.
    std::map<std::string, std::string, std::less<>> GetDictEvent() const;
    // The ints between prefix and end (end empty: the rest of the name) of every row that
    // contains prefix, in table order; rows whose part is not an int are skipped.
    std::vector<int> GetListValueEvent(std::string_view prefix, std::string_view end) const;
    std::map<RevAdType, std::vector<int>> GetListMilestone() const;
};

}  // namespace Varnel
