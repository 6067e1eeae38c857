#pragma once
// The analytics events of the developer panel: its code prompt shown, the panel opened.

#include <string>

#include "core/analytic_event.h"

namespace Varnel::TrackingEvent {

class OpenCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "open_cheat"; }
};

class UnlockCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "unlock_cheat"; }
};

}  // namespace Varnel::TrackingEvent
