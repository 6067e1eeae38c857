/*
 * Turns the A/B group names given for a run into pairs of test key and group number, by searching
 * the tests in the content's config. Names are taken in order and each match is appended to the
 * caller's vector. The first unknown name ends the work with an error text, and the vector then
 * still holds the matches before it.
 */
#include "app/ab_group_option.h"

#include <algorithm>

#include <fmt/format.h>

#include "services/controller/services_config_file.h"

std::optional<std::string> ResolveAbGroups(std::span<const std::string> names,
                                           const std::filesystem::path& contentDir,
                                           std::vector<StoredAbGroup>& groups) {
    if (names.empty()) return std::nullopt;
    const Varnel::ServicesConfig config = Varnel::ServicesConfigFile::Load(contentDir);
    for (const std::string& name : names) {
        bool found = false;
        for (const Varnel::ABTestConfig& test : config.abTestConfigs) {
            const auto group = std::find(test.ListEventsAB.begin(), test.ListEventsAB.end(), name);
            if (group == test.ListEventsAB.end()) continue;
            // The group number is the name's zero-based position in its test's list, so the third
            // name listed gives 2.
            groups.push_back({test.KeyName, static_cast<int>(group - test.ListEventsAB.begin())});
            found = true;
            break;
        }
        if (found) continue;
        std::vector<std::string> active;
        for (const Varnel::ABTestConfig& test : config.abTestConfigs) {
            if (test.IsActive)
                active.push_back(fmt::format("{}", fmt::join(test.ListEventsAB, " ")));
        }
        return fmt::format(
            "--ab-group \"{}\": no A/B test of the content has that group; the "
            "active tests' groups are {}",
            name, active.empty() ? "none" : fmt::format("{}", fmt::join(active, ", ")));
    }
    return std::nullopt;
}
