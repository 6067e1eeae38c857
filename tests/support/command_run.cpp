/*
 * Runs one subcommand inside the test process and returns its exit code with the text it printed.
 */
#include "tests/support/command_run.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

namespace Testing {

CommandRun RunCommand(const std::function<void(CLI::App&, int&)>& add,
                      std::vector<std::string> arguments) {
    CLI::App app{"test", "siegeworks"};
    app.require_subcommand(1, 1);
    CommandRun run;
    // add gets exitCode by reference, so run must exist before parsing starts.
    add(app, run.exitCode);
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        // exit also prints the help or error text, so it must come before the captures are read.
        run.exitCode = app.exit(error);
    }
    run.output = testing::internal::GetCapturedStdout();
    run.errors = testing::internal::GetCapturedStderr();
    return run;
}

}  // namespace Testing
