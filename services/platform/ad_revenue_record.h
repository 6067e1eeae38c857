#pragma once
// One paid ad impression as the attribution SDK takes it.

#include <string>

namespace Varnel {

struct AdRevenueRecord {
    std::string source;  // "applovin_max_sdk"
    double revenue = 0.0;
    std::string currency = "USD";
    std::string networkName;
    std::string adUnitId;
    std::string placement;
};

}  // namespace Varnel
