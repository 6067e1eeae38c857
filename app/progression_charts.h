#pragma once
// The charts of the progression report, as a gnuplot script that reads the report's own CSV
// files by their fixed names in the folder it runs in: no outside text reaches gnuplot.

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kProgressionChartScript = "progression_charts.gp";

struct ProgressionChartScript {
    std::string text;
    std::vector<std::string> charts;  // the PNG files it writes
};

// Level duration and gold earned per level; gold and its rate over game time. 1280x720.
ProgressionChartScript MakeProgressionChartScript();
