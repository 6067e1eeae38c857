#pragma once
// `siegeworks events`: prints the event log of a data folder, what each analytics SDK layer
// would have sent, oldest first: as aligned text or as CSV (--csv), the newest N rows (--tail),
// of one event name (--name) or backend (--backend).

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "services/platform/event_log.h"

// The rows as the command prints them: a header line, then one line a row.
std::string FormatEventRows(const std::vector<Varnel::EventLogRow>& rows, bool asCsv);

// Adds the command; when it runs, its exit status goes to exitCode (0 printed, 1 failed).
void AddEventsCommand(CLI::App& app, int& exitCode);
