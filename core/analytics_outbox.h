#pragma once
// Typed analytics events raised below the services layer (the save record's gold and wave
// events, ...) wait here until the services controller relays them, oldest first. Each event is
// read when it is pushed, so its parameters are those of that moment. Pool holds the one outbox.

#include <string>
#include <utility>
#include <vector>

#include "core/analytic_event.h"

namespace Varnel {

struct QueuedAnalyticEvent {
    std::string name;
    float value = 1.0f;
    AnalyticParams params;
};

class AnalyticsOutbox {
public:
    void Push(const TrackingEvent::AnalyticEvent& evt) {
        pending_.push_back({evt.Name(), evt.GetValue(), evt.GetParams()});
    }
    // Every waiting event, oldest first; the outbox is empty afterwards.
    std::vector<QueuedAnalyticEvent> TakeAll() { return std::exchange(pending_, {}); }
    const std::vector<QueuedAnalyticEvent>& Pending() const { return pending_; }

private:
    std::vector<QueuedAnalyticEvent> pending_;
};

}  // namespace Varnel
