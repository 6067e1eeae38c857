#pragma once
// `sim --ab-group NAME`: the run's player is in that A/B group from the first start, as if the
// draw had given it, so a designer can run the bot's report for any group of the content.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/game_session.h"

// Each group name (as the content's test lists it, e.g. AB_20210629_v4) as its test's key and
// group number; the error names a group no test has, and the tests' groups.
std::optional<std::string> ResolveAbGroups(std::span<const std::string> names,
                                           const std::filesystem::path& contentDir,
                                           std::vector<StoredAbGroup>& groups);
