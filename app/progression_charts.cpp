/*
 * Builds the text of a gnuplot script that draws the report's two CSV files into two PNG images,
 * each with two charts side by side. The script's and the tables' names are filled in from shared
 * constants. The columns are picked by their place or header text, so the script depends on the
 * headers the report writes.
 */
#include "app/progression_charts.h"

#include <fmt/format.h>

#include "app/progression_report.h"

ProgressionChartScript MakeProgressionChartScript() {
    ProgressionChartScript script;
    // {0} is the script's own name, {1} the levels table and {2} the timeline; a literal brace
    // added here would have to be doubled. Column 3 of the levels table holds seconds, so $3/60
    // draws a level of 150 seconds at 2.5 minutes. The other curves name their columns, so
    // renaming one in the report's header breaks its chart. Ticks are set to 1 for whole levels
    // and back to automatic before the minute charts.
    script.text = fmt::format(
        "# Written by siegeworks sim --autoplay --report --plot; draw again with: gnuplot {0}\n"
        "set terminal pngcairo size 1280,720 noenhanced font \"DejaVu Sans,12\" linewidth 2\n"
        "set datafile separator \",\"\n"
        "set key autotitle columnhead top left\n"
        "set grid\n"
        "set yrange [0:*]\n"
        // Room above the highest value, so a line that stays level is not drawn on the frame.
        "set offsets 0, 0, graph 0.1, 0\n"
        "set output \"progression_levels.png\"\n"
        "set multiplot layout 1,2 title \"The bot's levels\" font \",15\"\n"
        "set xtics 1\n"
        "set title \"Time to win\"\nset xlabel \"Level\"\nset ylabel \"Game minutes\"\n"
        "plot \"{1}\" using 1:($3/60) with linespoints pointtype 7 linecolor rgb \"#0072B2\" "
        "title \"minutes per level\"\n"
        "set title \"Gold earned and spent\"\nset xlabel \"Level\"\nset ylabel \"Gold\"\n"
        "plot \"{1}\" using 1:\"goldEarned\" with linespoints pointtype 7 linecolor rgb "
        "\"#E69F00\" title \"earned\", \\\n"
        "     \"{1}\" using 1:\"goldSpent\" with linespoints pointtype 7 linecolor rgb "
        "\"#009E73\" title \"spent\"\n"
        "unset multiplot\nset output\nset xtics autofreq\n"
        "set output \"progression_gold.png\"\n"
        "set multiplot layout 1,2 title \"Gold over the run\" font \",15\"\n"
        "set title \"Gold in hand\"\nset xlabel \"Game minute\"\nset ylabel \"Gold\"\n"
        "plot \"{2}\" using 1:\"gold\" with lines linecolor rgb \"#0072B2\" title \"gold\"\n"
        "set title \"Idle income\"\nset xlabel \"Game minute\"\nset ylabel \"Gold per minute\"\n"
        "plot \"{2}\" using 1:\"goldPerMinute\" with lines linecolor rgb \"#D55E00\" "
        "title \"gold per minute, as paid\"\n"
        "unset multiplot\nset output\n",
        kProgressionChartScript, kLevelsFile, kTimelineFile);
    // Must match the "set output" names in the text above, as nothing derives one from the other.
    script.charts = {"progression_levels.png", "progression_gold.png"};
    return script;
}
