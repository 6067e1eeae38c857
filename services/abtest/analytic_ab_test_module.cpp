/*
 * Registers A/B tests and fixes the player's group for each. SetUpTest passes a config through
 * IsValid, keeps a copy in m_Configs and then, if the test runs for this player and has no stored
 * value, draws a group and writes it to the data service under the test's key. GetValue and
 * IsActive depend on the registered tests, so SetUpTest has to come first; HasValue asks the store
 * directly. A stored group survives later set-ups, while a forced value overrides it on reading.
 */
#include "services/abtest/analytic_ab_test_module.h"

#include <numeric>
#include <set>

#include <fmt/format.h>

#include "data/data_service.h"
#include "data/stored_keys.h"
#include "engine/log.h"
#include "engine/random.h"

namespace Varnel {

namespace {

void LogAbError(std::string_view problem, std::string_view keyName) {
    Engine::Debug::LogError(fmt::format("AB {}{}", problem, keyName));
}

}  // namespace

AnalyticABTestModule::AnalyticABTestModule(IDataService& data)
    : AnalyticABTestModule(data, Engine::Random::Shared()) {}

AnalyticABTestModule::AnalyticABTestModule(IDataService& data, Engine::Random& random)
    : m_Data(data), random_(random) {}

bool AnalyticABTestModule::IsValid(const ABTestConfig& config) const {
    const std::string& key = config.KeyName;
    bool isValid = true;
    if (key.find_first_not_of(" \t\r\n") == std::string::npos) {
        LogAbError("Key name is empty", "");
        isValid = false;
    }
    // A second set-up of the same key is refused here, so the config registered first stays in
    // force.
    if (m_Configs.contains(key)) {
        LogAbError("Duplicate key name", "");
        isValid = false;
    }
    std::set<std::string_view> names;
    for (const std::string& name : config.ListEventsAB) {
        if (name.find_first_not_of(" \t\r\n") == std::string::npos) {
            LogAbError("event name is empty:", key);
            isValid = false;
        } else if (!names.insert(name).second) {
            LogAbError("Duplicate event name:", key);
            isValid = false;
        }
    }
    if (config.ListEventsAB.size() != config.ListRandomRatio.size()) {
        LogAbError("Event array and ratio array are not same size:", key);
        // Returns at once because the loop below uses one index for both lists.
        return false;
    }
    for (size_t i = 0; i < config.ListRandomRatio.size(); ++i) {
        if (config.ListRandomRatio[i] == 0) {
            Engine::Debug::LogWarning(
                fmt::format("AB ratio = 0: {},{} (warning)", key, config.ListEventsAB[i]));
        }
    }
    // An empty list also sums to 0, so a test without groups is refused here.
    if (std::accumulate(config.ListRandomRatio.begin(), config.ListRandomRatio.end(), 0) == 0) {
        LogAbError("Sum ratio = 0:", key);
        isValid = false;
    }
    const int groups = static_cast<int>(config.ListEventsAB.size());
    if (config.IsForceValue && (config.ForceValue < 0 || config.ForceValue >= groups)) {
        LogAbError("ForceValue out of range:", key);
        isValid = false;
    }
    return isValid;
}

void AnalyticABTestModule::SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                                     std::function<void(const std::string&)> actionLog) {
    m_IsNewInstall = isNewInstall;
    if (!IsValid(config)) return;
    // Registered before the activity and install checks, so GetConfig and GetValue also know a
    // test that assigns nothing. Map nodes do not move, so the reference stays valid.
    const ABTestConfig& test = m_Configs.emplace(config.KeyName, config).first->second;
    if (!test.IsActive || test.ListEventsAB.empty()) return;
    if (test.IsOnlyNewInstall && !m_IsNewInstall) return;
    if (HasValue(test.KeyName)) return;  // a player keeps the group first assigned

    const int group = DrawGroup(test);
    m_Data.SetInt(test.KeyName, group);
    m_Data.SetInt(StoredKeys::AbVersionKey(test.KeyName), versionCode);
    if (actionLog) actionLog(test.ListEventsAB[static_cast<size_t>(group)]);
    Engine::Debug::Log("AB Test: " + test.KeyName);
    Engine::Debug::Log(fmt::format("AB Value: {}", group));
}

// Walks the running sum of the weights until it reaches the drawn number. Weights 1, 1, 2 give a
// total of 4; a draw of 2.5 passes the sums 1 and 2 and stops at 4, which is group 2. A forced
// value replaces the result only after the draw, so a forced test still uses up a number from the
// generator.
int AnalyticABTestModule::DrawGroup(const ABTestConfig& config) {
    const int groups = static_cast<int>(config.ListEventsAB.size());
    float total = 0.0f;
    for (const int ratio : config.ListRandomRatio) total += static_cast<float>(ratio);
    const float drawn = random_.Range(0.0f, total);
    float sum = 0.0f;
    for (int i = 0; i < groups; ++i) {
        const int ratio = config.ListRandomRatio[static_cast<size_t>(i)];
        if (ratio <= 0) continue;  // only groups of positive weight are drawn
        sum += static_cast<float>(ratio);
        if (drawn <= sum) return config.IsForceValue ? config.ForceValue : i;
    }
    const int any = random_.Range(0, groups);
    return config.IsForceValue ? config.ForceValue : any;
}

bool AnalyticABTestModule::HasValue(std::string_view keyNameAB) const {
    return m_Data.HasKey(keyNameAB);
}

int AnalyticABTestModule::GetValue(std::string_view keyNameAB, int defaultValue) const {
    const ABTestConfig* test = GetConfig(keyNameAB);
    if (!test) return defaultValue;
    if (test->IsForceValue) return test->ForceValue;
    const int value = m_Data.GetInt(keyNameAB, test->DefaultValue);
    const int groups = static_cast<int>(test->ListEventsAB.size());
    // A stored group can lie beyond the current list, as it is not drawn again when the list gets
    // shorter: 5 with 3 groups gives 2.
    return value >= 0 && groups > 0 ? value % groups : value;
}

bool AnalyticABTestModule::IsActive(std::string_view keyNameAB) const {
    const ABTestConfig* test = GetConfig(keyNameAB);
    return test && test->IsActive;
}

const ABTestConfig* AnalyticABTestModule::GetConfig(std::string_view keyNameAB) const {
    const auto it = m_Configs.find(keyNameAB);
    return it == m_Configs.end() ? nullptr : &it->second;
}

}  // namespace Varnel
