#pragma once
// The base of the typed analytics events: a name, a value and its parameters, read at the push.
// It lives in core so that every layer can raise events; the services layer sends them.

#include <string>

#include "core/analytic_params.h"

namespace Varnel::TrackingEvent {

class AnalyticEvent {
public:
    virtual ~AnalyticEvent() = default;
    virtual std::string Name() const { return "EVENT"; }
    virtual float GetValue() const { return 1.0f; }
    virtual AnalyticParams GetParams() const { return {}; }
};

}  // namespace Varnel::TrackingEvent
