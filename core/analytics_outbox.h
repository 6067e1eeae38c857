#pragma once
// Typed analytics events raised below the services layer (the save record's gold and wave
// events, ...) wait here until the services controller relays them, oldest first. Each event is
// read when it is pushed, so its parameters are those of that moment. User properties wait in the
// same line, so they reach the services in the order the game set them. Pool holds the one outbox.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analytic_event.h"

namespace Varnel {

struct QueuedAnalyticEvent {
    std::string name;
    float value = 1.0f;
    AnalyticParams params;
    std::optional<std::string> userProperty;  // set: the user property name takes this value
};

class AnalyticsOutbox {
public:
    void Push(const TrackingEvent::AnalyticEvent& evt) {
        pending_.push_back({evt.Name(), evt.GetValue(), evt.GetParams(), std::nullopt});
    }
    // An event whose name is made at run time, without parameters of its own.
    void Push(std::string name, float value) {
        pending_.push_back({std::move(name), value, {}, std::nullopt});
    }
    void SetUserProperty(std::string name, std::string value) {
        pending_.push_back({std::move(name), 1.0f, {}, std::move(value)});
    }
    // Every waiting event, oldest first; the outbox is empty afterwards.
    std::vector<QueuedAnalyticEvent> TakeAll() { return std::exchange(pending_, {}); }
    const std::vector<QueuedAnalyticEvent>& Pending() const { return pending_; }

private:
    std::vector<QueuedAnalyticEvent> pending_;
};

}  // namespace Varnel
