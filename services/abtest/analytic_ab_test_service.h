#pragma once
// IAnalyticABTestService: assigns the player to a group of each running A/B test, once.

#include <functional>
#include <string>
#include <string_view>

#include "services/abtest/ab_test_config.h"

namespace Varnel {

class IAnalyticABTestService {
public:
    virtual ~IAnalyticABTestService() = default;
    // Registers the test and assigns a group when it has none; actionLog gets the group's name.
    virtual void SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                           std::function<void(const std::string&)> actionLog) = 0;
    virtual bool HasValue(std::string_view keyNameAB) const = 0;
    virtual int GetValue(std::string_view keyNameAB, int defaultValue) const = 0;
    virtual bool IsActive(std::string_view keyNameAB) const = 0;
    virtual const ABTestConfig* GetConfig(std::string_view keyNameAB) const = 0;  // null: unknown
};

}  // namespace Varnel
