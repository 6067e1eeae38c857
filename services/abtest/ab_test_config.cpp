/*
 * Finds the last group name of an A/B test and rebuilds its names and weights.
 */
#include "services/abtest/ab_test_config.h"

#include "engine/number_parse.h"

namespace Varnel {

std::string ABTestConfig::GetLastAbName() const {
    return ListEventsAB.empty() ? std::string() : ListEventsAB.back();
}

void ABTestConfig::SetDefaultRatioAndAB() {
    ListRandomRatio.assign(ListEventsAB.size(), 1);
    if (ListEventsAB.empty()) return;
    const std::string& first = ListEventsAB.front();
    const size_t mark = first.rfind("_v");
    int number = 0;
    if (mark != std::string::npos) {
        // With KeyName "AB_X" and a first name "AB_X_v3", the next two become "AB_X_v4" and
        // "AB_X_v5"; a suffix that does not parse counts as 0.
        number = Engine::ParseInt(std::string_view(first).substr(mark + 2)).value_or(0);
    }
    for (size_t i = 1; i < ListEventsAB.size(); ++i) {
        ListEventsAB[i] = KeyName + "_v" + std::to_string(number + static_cast<int>(i));
    }
}

}  // namespace Varnel
