#pragma once
// Where the desktop SDK layers put what they would send: a row of the event log, stamped with
// the scene's game time and UTC wall time. Without a log nothing is kept.

#include <string_view>

#include "core/analytic_params.h"

namespace Engine {
class Time;
}

namespace Varnel {

class EventLog;

class SdkEventSink {
public:
    SdkEventSink() = default;
    // Both outlive the sink; either may be null (no row then).
    SdkEventSink(EventLog* log, const Engine::Time* time) : log_(log), time_(time) {}

    void Record(std::string_view backend, std::string_view name, double value,
                AnalyticParams params) const;
    bool IsRecording() const { return log_ && time_; }

private:
    EventLog* log_ = nullptr;
    const Engine::Time* time_ = nullptr;
};

}  // namespace Varnel
