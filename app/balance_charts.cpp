/*
 * Turns balance rows into a gnuplot script that draws attack, hit points and costs as PNG charts.
 * Rows are first grouped into series, one value per level, then arranged as panels and charts,
 * with empty ones dropped. The script is written from that structure: a panel's numbers go into a
 * named inline data block, and its plot command refers to the block by name. The order of a
 * panel's series ties the two together, since it sets both the data columns and the lines that
 * read them.
 */
#include "app/balance_charts.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace Varnel {
namespace {

using Column = BalanceColumn;

// One line of a panel: a value per level.
struct Series {
    // Serves as the legend text and as the key by which ColourIndex finds the line's colour.
    std::string label;
    // Keyed by level, so the levels come out in rising order whatever the order of the rows.
    // Values stay as formatted text and go into the script unchanged.
    std::map<int, std::string> values;
};

struct Panel {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
};

struct Chart {
    std::string file;
    std::string title;
    std::vector<Panel> panels;
};

// Line colours by kind, the same on every chart (Okabe and Ito's palette, which stays apart for
// colour-blind readers); the structures' line is black.
constexpr std::string_view kColours[] = {"#0072B2", "#E69F00", "#009E73", "#D55E00",
                                         "#CC79A7", "#56B4E9", "#000000"};

// The series of `column` for each kind of the rows that `keep` selects, in the rows' order.
template <class Keep>
std::vector<Series> SeriesOf(const std::vector<BalanceRow>& rows, Column column, Keep keep) {
    // A row is compared with the last series only, so the rows of one kind must stand together; a
    // kind that returned later would start a second line. A repeated level overwrites the earlier
    // value.
    std::vector<Series> series;
    for (const BalanceRow& row : rows) {
        if (!keep(row)) continue;
        std::string value = BalanceCellText(row[column]);
        // Skipped before a series is made, so a kind without values in this column gets no line
        // and no legend entry.
        if (value.empty()) continue;
        if (series.empty() || series.back().label != row.kind)
            series.push_back({std::string(row.kind), {}});
        series.back().values[row.level] = std::move(value);
    }
    return series;
}

bool IsFieldRow(const BalanceRow& row, std::string_view team) {
    return row.team == team && row.place == "field" && row.table != "enemyUnitConfigStage1";
}

// Gold of the barrack steps by barrack level: the build at 0, then each upgrade.
std::vector<Series> BarrackCosts(const std::vector<BalanceRow>& rows) {
    std::vector<Series> series;
    for (const BalanceRow& row : rows) {
        if (row.team != "ally") continue;
        if (series.empty() || series.back().label != row.kind) {
            series.push_back({std::string(row.kind), {}});
            std::string build = BalanceCellText(row[Column::BarrackBuildCost]);
            if (!build.empty()) series.back().values[0] = std::move(build);
        }
        std::string cost = BalanceCellText(row[Column::BarrackUpgradeCost]);
        if (!cost.empty()) series.back().values[row.level] = std::move(cost);
    }
    // Here a series is created before it is known to have a value, unlike in SeriesOf, so the
    // empty ones are removed afterwards.
    std::erase_if(series, [](const Series& s) { return s.values.empty(); });
    return series;
}

// The first series alone, under `label`: for values that are the same for every kind.
std::vector<Series> OneLine(std::vector<Series> series, std::string label) {
    if (series.empty()) return series;
    series.resize(1);
    // The new label is not a kind's name, so ColourIndex gives the line the last colour, black.
    series[0].label = std::move(label);
    return series;
}

// Describes the charts as data. The filters are shared, so the attack and hit point panels show
// the same sets of units.
std::vector<Chart> Charts(const std::vector<BalanceRow>& rows, int version) {
    const auto allies = [](const BalanceRow& row) { return IsFieldRow(row, "ally"); };
    const auto enemies = [](const BalanceRow& row) { return IsFieldRow(row, "enemy"); };
    const auto structures = [](const BalanceRow& row) {
        return row.place == "structure" && row.table == "enemyUnitConfig";
    };
    const std::string unitLevel = "Unit level";
    const std::string attack = "Attack (damage per hit)";
    std::vector<Chart> charts = {
        {"balance_attack.png",
         fmt::format("Attack per level, balance version {}", version),
         {{"Allies", unitLevel, attack, SeriesOf(rows, Column::Attack, allies)},
          {"Enemies in the field", unitLevel, attack, SeriesOf(rows, Column::Attack, enemies)}}},
        {"balance_hit_points.png",
         fmt::format("Hit points per level, balance version {}", version),
         {{"Allies", unitLevel, "Hit points", SeriesOf(rows, Column::HitPoints, allies)},
          {"Enemies in the field", unitLevel, "Hit points",
           SeriesOf(rows, Column::HitPoints, enemies)},
          {"Enemy structures", "Structure level", "Hit points",
           OneLine(SeriesOf(rows, Column::HitPoints, structures), "every structure")}}},
        {"balance_costs.png",
         fmt::format("Gold per step, balance version {}", version),
         {{"Unit upgrade (the same for every kind)", "Unit level (price of the step to the next)",
           "Gold", OneLine(SeriesOf(rows, Column::UnitUpgradeCost, allies), "every kind")},
          {"Barrack build (level 0) and upgrades", "Barrack level (price of the step to the next)",
           "Gold", BarrackCosts(rows)}}},
    };
    for (Chart& chart : charts)
        std::erase_if(chart.panels, [](const Panel& panel) { return panel.series.empty(); });
    std::erase_if(charts, [](const Chart& chart) { return chart.panels.empty(); });
    return charts;
}

// A kind's place in kAllUnitTypes is also its place in kColours, so the palette needs an entry for
// each listed kind, with black kept last for other labels.
size_t ColourIndex(const std::string& label) {
    for (size_t i = 0; i < kAllUnitTypes.size(); ++i)
        if (EnumName(kAllUnitTypes[i]) == label) return i;
    return std::size(kColours) - 1;
}

// Inline data: a row per level, a column per series; "?" where a series has no value.
std::string DataBlock(const std::string& name, const Panel& panel) {
    std::map<int, std::vector<std::string>> table;
    for (size_t s = 0; s < panel.series.size(); ++s)
        for (const auto& [level, value] : panel.series[s].values) {
            auto& cells = table[level];
            // The row is filled with "?" when a level is first met; later calls find it at full
            // size and change nothing. Series A with 1: 5, 2: 6 and series B with 2: 7 give the
            // rows "1 5 ?" and "2 6 7".
            cells.resize(panel.series.size(), "?");
            cells[s] = value;
        }
    std::string text = fmt::format("{} << EOD\n", name);
    for (const auto& [level, cells] : table)
        text += fmt::format("{} {}\n", level, fmt::join(cells, " "));
    return text + "EOD\n";
}

std::string PlotCommand(const std::string& block, const Panel& panel) {
    std::vector<std::string> lines;
    for (size_t s = 0; s < panel.series.size(); ++s) {
        const Series& series = panel.series[s];
        // Up to 12 values are marked with points; longer series are drawn as plain lines, where
        // the marks would run together.
        const char* style = series.values.size() <= 12 ? "linespoints pointtype 7" : "lines";
        // Column 1 holds the level and gnuplot counts from 1, so series 0 is read from column 2.
        lines.push_back(fmt::format("{} using 1:{} with {} linecolor rgb \"{}\" title \"{}\"",
                                    block, s + 2, style, kColours[ColourIndex(series.label)],
                                    series.label));
    }
    return fmt::format("plot {}\n", fmt::join(lines, ", \\\n     "));
}

}  // namespace

BalanceChartScript MakeBalanceChartScript(const std::vector<BalanceRow>& rows, int balanceVersion) {
    BalanceChartScript script;
    std::string& text = script.text;
    // These settings hold for all charts. The missing-data mark must match the "?" that DataBlock
    // writes, and noenhanced keeps characters such as underscores in labels from being read as
    // formatting.
    text +=
        "# Written by siegeworks balance --plot; draw again with: gnuplot balance_charts.gp\n"
        "set terminal pngcairo size 1280,720 noenhanced font \"DejaVu Sans,12\" linewidth 2\n"
        "set datafile missing \"?\"\n"
        "set grid\n"
        "set key top left\n"
        "set yrange [0:*]\n";
    // Counts on across the charts, so block names stay unique within the script: if the first
    // chart has two panels, the second begins with $data3.
    int block = 0;
    for (const Chart& chart : Charts(rows, balanceVersion)) {
        std::vector<std::string> names;
        for (const Panel& panel : chart.panels) {
            // Names are added in panel order, so the plotting loop below can find a panel's block
            // by the same index. The blocks are written before the plots that use them.
            names.push_back(fmt::format("$data{}", ++block));
            text += DataBlock(names.back(), panel);
        }
        text += fmt::format("set output \"{}\"\n", chart.file);
        text += fmt::format("set multiplot layout 1,{} title \"{}\" font \",15\"\n",
                            chart.panels.size(), chart.title);
        for (size_t p = 0; p < chart.panels.size(); ++p) {
            const Panel& panel = chart.panels[p];
            text += fmt::format("set title \"{}\"\nset xlabel \"{}\"\nset ylabel \"{}\"\n",
                                panel.title, panel.xLabel, panel.yLabel);
            text += PlotCommand(names[p], panel);
        }
        // Ending the multiplot completes the page, and an output without a name closes the PNG
        // file before the next chart begins.
        text += "unset multiplot\nset output\n";
        // Stored as a bare file name, the same one the script writes to, so it is relative to the
        // folder gnuplot runs in.
        script.charts.push_back(chart.file);
    }
    return script;
}

}  // namespace Varnel
