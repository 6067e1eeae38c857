#pragma once
// `siegeworks import`: one spreadsheet page, from a CSV file or downloaded through the
// spreadsheet relay, into the content page that holds its table.

#include <CLI/CLI.hpp>

// Adds the command; when it runs, its exit status goes to exitCode (0 imported, 1 failed).
void AddImportCommand(CLI::App& app, int& exitCode);
