#pragma once
// `siegeworks play`: the game in a desktop window.

#include <string>

#include <CLI/CLI.hpp>

// Adds the command; when it runs, its exit status goes to exitCode.
void AddPlayCommand(CLI::App& app, const std::string& version, int& exitCode);
