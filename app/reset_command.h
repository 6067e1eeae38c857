#pragma once
// `siegeworks reset`: a new game on a data folder, its old save copied aside first.

#include <CLI/CLI.hpp>

void AddResetCommand(CLI::App& app, int& exitCode);
