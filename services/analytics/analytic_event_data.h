#pragma once
// An event a backend keeps until its SDK is ready.

#include <string>

#include "core/analytic_params.h"

namespace Varnel {

struct AnalyticEventData {
    std::string eventName;
    float value = 1.0f;
    AnalyticParams param;  // as the relay filled it at the push
};

}  // namespace Varnel
