#pragma once
// The attribution event table: per game event its Adjust tokens and switches. Its names also
// define the ad-count milestones ("rev_inter_10" makes 10 a milestone of interstitials).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/revenue/rev_ad_type.h"
#include "services/revenue/rev_milestone.h"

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
    // A RevMilestone("rev_all_ad_<n>_cent", n / 100) for every such row, in table order.
    std::vector<RevMilestone> GetListRevAllAdCentMilestone() const;

    // Replaces listData with the rows of a spreadsheet page (row 0: headers, found by name; a
    // missing column gives empty text). Rows with a blank first cell are skipped; a switch is
    // true exactly when its cell reads "TRUE". An empty page changes nothing.
    void LoadData(const std::vector<std::vector<std::string>>& rows);
};

}  // namespace Varnel
