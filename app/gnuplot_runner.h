#pragma once
// Drawing charts with gnuplot, a separate program found on PATH: started with a fixed argument
// list, never through a shell.

#include <filesystem>
#include <string>
#include <string_view>

enum class GnuplotOutcome { Drawn, Missing, Failed };

struct GnuplotRun {
    GnuplotOutcome outcome = GnuplotOutcome::Failed;
    std::string error;  // what failed, for Failed
};

// Runs `gnuplot <scriptName>` in `folder`, an existing folder that holds the script and
// receives what it writes; standard input is /dev/null, output and errors are this process's.
// Waits for it to end. `scriptName` is a plain file name of the caller's own, never outside text.
GnuplotRun RunGnuplot(const std::filesystem::path& folder, std::string_view scriptName);
