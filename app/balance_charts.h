#pragma once
// The charts of the balance table, as a gnuplot script. The script holds its data inline and
// names only files of fixed names in the folder it runs in, so no text of the command line or
// of the content reaches gnuplot.

#include <string>
#include <string_view>
#include <vector>

#include "app/balance_table.h"

namespace Varnel {

inline constexpr std::string_view kBalanceChartScript = "balance_charts.gp";

struct BalanceChartScript {
    std::string text;                 // the gnuplot script
    std::vector<std::string> charts;  // the PNG files it writes, one per chart with data
};

// Attack, hit points and costs per level of each kind, at 1280x720: allies and field enemies of
// the usual rows side by side, structures apart. `balanceVersion` goes into the titles.
BalanceChartScript MakeBalanceChartScript(const std::vector<BalanceRow>& rows, int balanceVersion);

}  // namespace Varnel
