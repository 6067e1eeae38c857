#pragma once
// The parameters of an analytics event: name to a value of one of the kinds the backends send.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Varnel {

using AnalyticValue = std::variant<bool, int, int64_t, float, double, std::string>;
using AnalyticParams = std::map<std::string, AnalyticValue, std::less<>>;

}  // namespace Varnel
