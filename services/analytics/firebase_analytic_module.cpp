/*
 * Converts game events to Firebase events and holds them, along with user properties, while the
 * SDK is not ready. PushEvent and SetUserProperty each check IsReady and either send or store;
 * PushCachedEvents replays what was stored through those same two methods, so held entries meet
 * the same rules as new ones. The owner has to call PushCachedEvents once the SDK is initialized,
 * since a later push sends only itself.
 */
#include "services/analytics/firebase_analytic_module.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "services/controller/set_up_sdk_service.h"
#include "services/platform/event_log.h"

namespace Varnel {

FirebaseAnalyticModule::FirebaseAnalyticModule(const ISetUpSdkService& firebaseSDK,
                                               std::vector<std::string> listIgnore,
                                               LocalFirebaseSdk& sdk)
    : m_FirebaseSDK(firebaseSDK), m_ListIgnoredEvent(std::move(listIgnore)), sdk_(sdk) {}

bool FirebaseAnalyticModule::IsReady() const {
    return m_FirebaseSDK.GetState() == SdkState::Initialized;
}

// Other characters pass through unchanged: "level-up done" becomes "level_up_done".
std::string FirebaseAnalyticModule::FirebaseName(std::string_view eventName) {
    std::string name(eventName);
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void FirebaseAnalyticModule::PushEvent(std::string_view eventName, float value,
                                       const AnalyticParams& param) {
    if (isDisable_) return;
    // Readiness is checked before the ignore list, so an ignored name is cached too and is dropped
    // only when PushCachedEvents replays it.
    if (!IsReady()) {
        Engine::Debug::Log("Push Firebase Event Failed: " + std::string(eventName));
        m_ListCachedEvents.push_back({std::string(eventName), value, param});
        return;
    }
    if (std::find(m_ListIgnoredEvent.begin(), m_ListIgnoredEvent.end(), eventName) !=
        m_ListIgnoredEvent.end()) {
        return;
    }
    const std::string name = FirebaseName(eventName);
    // An int parameter named "level" takes the place of the event's value: a push with value 1 and
    // level 12 sends "value" as 12. A level held as another type leaves the value alone. The level
    // is also sent under its own name by the loop below.
    double sentValue = value;
    if (const auto level = param.find("level");
        level != param.end() && std::holds_alternative<int>(level->second)) {
        sentValue = std::get<int>(level->second);
    }
    std::vector<FirebaseParameter> parameters{{"value", sentValue}, {"currency", "USD"}};
    std::string types;
    for (const auto& item : param) {
        const std::string& key = item.first;
        const auto& entry = item.second;
        types += fmt::format("{}{}:{}", types.empty() ? "" : ", ", key, EventLog::TypeName(entry));
        std::visit(
            [&](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                // The branches are chosen at compile time, so a held type that is not a number
                // never meets the numeric casts, which would not compile for text. Since bool
                // counts as integral as well, its own branch has to come first to be reached.
                if constexpr (std::is_same_v<Held, bool>) {
                    parameters.push_back({key, int64_t{held ? 1 : 0}});
                } else if constexpr (std::is_integral_v<Held>) {
                    parameters.push_back({key, static_cast<int64_t>(held)});
                } else if constexpr (std::is_floating_point_v<Held>) {
                    parameters.push_back({key, static_cast<double>(held)});
                } else {
                    parameters.push_back({key, held});
                }
            },
            entry);
    }
    if (!types.empty()) Engine::Debug::Log("Firebase parameter types: " + types);
    // Logs the name and value as they were pushed, not the rewritten name or a level sent in the
    // value's place.
    Engine::Debug::Log(fmt::format("Push Firebase Event: {}, {}", eventName, value));
    sdk_.LogEvent(name, parameters);
}

void FirebaseAnalyticModule::PushCachedEvents() {
    if (isDisable_) return;
    if (!m_ListCachedEvents.empty()) {
        Engine::Debug::Log(
            fmt::format("Push Firebase Cached Events: {}", m_ListCachedEvents.size()));
        // The list is moved out first because PushEvent appends to it again if the SDK is still
        // not ready; walking the member itself would then invalidate the loop. In that case the
        // events are simply held again in the same order.
        const std::vector<AnalyticEventData> cached = std::exchange(m_ListCachedEvents, {});
        for (const auto& event : cached) PushEvent(event.eventName, event.value, event.param);
    }
    if (!m_CacheSetProperty.empty()) {
        Engine::Debug::Log(
            fmt::format("Set Firebase Cached Property: {}", m_CacheSetProperty.size()));
        // Moved out for the same reason as the events. Properties follow the events and go out
        // sorted by name, not in the order they were set.
        const auto cached = std::exchange(m_CacheSetProperty, {});
        for (const auto& [name, value] : cached) SetUserProperty(name, value);
    }
}

void FirebaseAnalyticModule::SetUserProperty(std::string_view name, std::string_view property) {
    if (isDisable_) return;
    if (IsReady()) {
        sdk_.SetUserProperty(name, property);
        return;
    }
    // Keeps just the latest value per name: setting "tier" to "a" and then "b" before the start
    // sends only "b".
    m_CacheSetProperty.insert_or_assign(std::string(name), std::string(property));
}

}  // namespace Varnel
