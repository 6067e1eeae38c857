#pragma once
// `siegeworks sim`: the game headless, at fixed 60 fps steps on a manual clock, log on stdout.

#include <string>

#include <CLI/CLI.hpp>

// Adds the command; when it runs, its exit status goes to exitCode.
void AddSimCommand(CLI::App& app, const std::string& version, int& exitCode);
