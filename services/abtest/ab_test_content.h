#pragma once
// The A/B tests as content holds them (settings/ab_tests.json): the bundle version passed to
// every set-up and the tests in the order of the update actions.

#include <filesystem>
#include <string_view>
#include <vector>

#include "services/abtest/ab_test_config.h"

namespace Varnel {

struct AbTestContent {
    static constexpr std::string_view kContentPath = "settings/ab_tests.json";  // under content/

    int bundleVersion = 0;
    std::vector<ABTestConfig> abTestConfigs;

    // A missing or unreadable file, or a bad member, logs one line naming file and member; the
    // rest is read.
    static AbTestContent Load(const std::filesystem::path& file);
    static AbTestContent Parse(std::string_view json, const std::filesystem::path& file);
};

}  // namespace Varnel
