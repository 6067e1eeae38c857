/*
 * Tracks the next revenue threshold of a repeating milestone. InitRev sets it from a saved total,
 * IsEnoughRev moves it on when reached, and RaiseRev works out the revenue to report; the caller
 * keeps the last reported total.
 */
#include "services/revenue/rev_milestone.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

namespace {

// The next multiple of step strictly above total.
float NextMultiple(float step, float total) {
    // For step 0.05 and total 0.12, floor(2.4) + 1 = 3 gives 0.15. The step must not be zero.
    return step * (std::floor(total / step) + 1.0f);
}

}  // namespace

void RevMilestone::InitRev(float savedRev) {
    value = NextMultiple(step, savedRev);
    Engine::Debug::LogWarning("Init Rev:" + eventName);
    Engine::Debug::LogWarning(fmt::format("Init Last Rev:{}", savedRev));
    Engine::Debug::LogWarning(fmt::format("Init new milestone:{}", value));
}

bool RevMilestone::IsEnoughRev(float total) {
    if (total < value) return false;
    // One large payment can pass several multiples but fires once: with step 0.01 and total 0.035
    // the next value is 0.04.
    value = NextMultiple(step, total);
    Engine::Debug::Log(fmt::format("{0} new milestone: {1}", eventName, value));
    return true;
}

float RevMilestone::RaiseRev(float total, float lastRev) const {
    Engine::Debug::Log(fmt::format("{0} lastRev: {1}", eventName, lastRev));
    const float valueToSum = total - lastRev;
    Engine::Debug::Log(fmt::format("{0} valueToSum: {1}", eventName, valueToSum));
    return valueToSum;
}

}  // namespace Varnel
