#pragma once
// `siegeworks content --check`: the shipped scene and templates are whole (see content_check.h).

#include <CLI/CLI.hpp>

// Adds the command; when it runs, its exit status goes to exitCode: 0 whole, 1 a violation or
// no content.
void AddContentCommand(CLI::App& app, int& exitCode);
