#pragma once
// The A/B-test service: validates and registers each test, draws a group once per installation
// by the tests' weights (from the engine's seeded generator) and keeps it in the plain store.

#include <map>
#include <string>

#include "services/abtest/analytic_ab_test_service.h"

namespace Engine {
class Random;
}

namespace Varnel {

class IDataService;

class AnalyticABTestModule final : public IAnalyticABTestService {
public:
    // data and random must outlive the module; random defaults to the game's shared generator.
    explicit AnalyticABTestModule(IDataService& data);
    AnalyticABTestModule(IDataService& data, Engine::Random& random);

    // Invalid tests are logged ("AB " ...) and not registered; a registered one that runs and
    // holds no group yet gets one, stored with versionCode under "Ver" + KeyName.
    void SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                   std::function<void(const std::string&)> actionLog) override;
    bool HasValue(std::string_view keyNameAB) const override;
    // defaultValue when unregistered; ForceValue when forced; else the stored group (DefaultValue
    // when none) modulo the group count, negatives as stored.
    int GetValue(std::string_view keyNameAB, int defaultValue) const override;
    bool IsActive(std::string_view keyNameAB) const override;  // false when unregistered
    const ABTestConfig* GetConfig(std::string_view keyNameAB) const override;

private:
    bool IsValid(const ABTestConfig& config) const;  // logs every problem it finds
    int DrawGroup(const ABTestConfig& config);

    IDataService& m_Data;
    Engine::Random& random_;
    std::map<std::string, ABTestConfig, std::less<>> m_Configs;
    bool m_IsNewInstall = false;
};

}  // namespace Varnel
