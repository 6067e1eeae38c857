#pragma once
// `siegeworks balance`: the designers' table of every unit kind's and structure's statistics and
// prices per level, as CSV, with charts on request; `--check` checks the balance content.

#include <CLI/CLI.hpp>

// Adds the command; when it runs, its exit status goes to exitCode: 0 done, 1 the content or a
// file failed (or --check found a violation), 2 a bad option.
void AddBalanceCommand(CLI::App& app, int& exitCode);
