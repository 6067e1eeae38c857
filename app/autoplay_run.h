#pragma once
// `siegeworks sim --autoplay`: the bot's run, its level lines as JSON on standard output and in
// plain words on standard error, and, with --report, the progression report and its charts.

#include <filesystem>

#include "app/autoplay_bot.h"

namespace Engine {
class QuitSignals;
}

struct AutoplayReportOptions {
    std::filesystem::path folder;  // empty: no report
    bool force = false;            // write over an existing report folder
    bool plot = false;             // draw the charts with gnuplot afterwards
};

// The exit status: 0 when every level was won, 1 on a fault (named on standard error), 128 + the
// signal's number after one. `logFile` (empty: none) is named in the closing line.
int RunAutoplay(const AutoplayOptions& options, const AutoplayReportOptions& report,
                const SessionDef& def, Engine::ManualClock& clock,
                const Engine::QuitSignals& signals, const std::filesystem::path& logFile);
