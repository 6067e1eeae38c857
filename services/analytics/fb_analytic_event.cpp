/*
 * Sends events to the app-events SDK, or holds them while it has not started. PushEvent fills the
 * shared list and PushCachedEvents empties it; a later PushEvent does not flush it, so the owner
 * has to call PushCachedEvents after the start.
 */
#include "services/analytics/fb_analytic_event.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

void FBAnalyticEvent::PushEvent(std::string_view eventName, float value,
                                const AnalyticParams& param) {
    if (isDisable_) return;
    if (!IsInitialized()) {
        Engine::Debug::Log("Push Facebook Event Failed: " + std::string(eventName));
        m_ListCachedEvents.push_back({std::string(eventName), value, param});
        return;
    }
    Engine::Debug::Log(fmt::format("Push Facebook Event: {}, {}", eventName, value));
    sdk_.LogAppEvent(eventName, value, param);
}

void FBAnalyticEvent::PushCachedEvents() {
    // While the backend is disabled the held events stay in the list, ready for a call after it is
    // enabled again.
    if (isDisable_ || !IsInitialized() || m_ListCachedEvents.empty()) return;
    Engine::Debug::Log(fmt::format("Push Facebook CachedEvents: {}", m_ListCachedEvents.size()));
    // Emptying the member before the loop means an event cached during sending lands in a fresh
    // list and does not disturb this iteration.
    const std::vector<AnalyticEventData> cached = std::exchange(m_ListCachedEvents, {});
    for (const auto& event : cached) {
        Engine::Debug::Log(
            fmt::format("Push Facebook Event: {}, {}", event.eventName, event.value));
        sdk_.LogAppEvent(event.eventName, event.value, event.param);
    }
}

}  // namespace Varnel
