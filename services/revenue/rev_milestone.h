#pragma once
// A cent milestone of all ad revenue: it fires when the total reaches `value`, the next
// multiple of `step` above the total at which it last fired.

#include <string>

namespace Varnel {

struct RevMilestone {
    float step = 0.0f;   // US dollars
    float value = 0.0f;  // the next total at which it fires
    std::string eventName;

    RevMilestone(std::string name, float stepDollars)
        : step(stepDollars), value(stepDollars), eventName(std::move(name)) {}

    void InitRev(float savedRev);   // value = the next multiple of step above savedRev
    bool IsEnoughRev(float total);  // reached: moves value past total, once per report
    float RaiseRev(float total, float lastRev) const;  // total - lastRev, logged
};

}  // namespace Varnel
