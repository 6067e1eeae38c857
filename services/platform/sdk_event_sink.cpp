/*
 * Turns one SDK call into an event log row, or does nothing when the log or the clock is missing.
 */
#include "services/platform/sdk_event_sink.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/time.h"
#include "services/platform/event_log.h"

namespace Varnel {

void SdkEventSink::Record(std::string_view backend, std::string_view name, double value,
                          AnalyticParams params) const {
    if (!IsRecording()) return;
    // Floored to whole seconds so that the formatted UTC text carries no fraction of a second.
    const auto wall = std::chrono::floor<std::chrono::seconds>(time_->UtcNow());
    log_->Append(EventLogRow{0, std::string(backend), std::string(name), value, std::move(params),
                             time_->GameTime(), fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", wall)});
}

}  // namespace Varnel
