/*
 * Turns game events into attribution events. The constructor picks the platform's token and starts
 * the SDK object; PushEvent then looks the event name up in the public DictEvent table, adds
 * revenue for names on the revenue list and hands the result over. Both tables start empty, so
 * nothing is sent until the owner has filled DictEvent.
 */
#include "services/analytics/adjust_analytic_module.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/stored_settings.h"

namespace Varnel {

AdjustAnalyticModule::AdjustAnalyticModule(std::string_view androidID, std::string_view iosID,
                                           bool isAndroid, const Engine::StoredSettings* store,
                                           SdkEventSink sink)
    : sdk_(sink) {
    const std::string token(isAndroid ? androidID : iosID);
    // The app token identifies the account: the log says only whether there is one.
    Engine::Debug::LogWarning(std::string("Adjust AppID: ") + (token.empty() ? "null" : "(set)"));
    AdjustConfig config;
    config.appToken = token;
    // Exactly 1 selects the sandbox; a null store, an absent key or another number leaves it off.
    config.isSandbox = store && store->GetInt(ADJUST_SANDBOX, 0) == 1;
    sdk_.Start(std::move(config));
    Engine::Debug::LogWarning("Adjust Version:" + std::string(LocalAdjustSdk::kVersion));
}

void AdjustAnalyticModule::PushEvent(std::string_view eventName, float value,
                                     const AnalyticParams&) {
    if (isDisable_) return;
    const auto token = DictEvent.find(eventName);
    // A name without an entry, or with an empty token, is dropped here without a log line.
    if (token == DictEvent.end() || token->second.empty()) return;
    AdjustEvent event{token->second, std::nullopt, "USD"};
    const bool isRevenue =
        std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) != m_ListEventRev.end();
    // For a listed name, a value of 2.5 becomes revenue 2.5 and the log ends in "__Rev:2.5"; for
    // other names the value is not sent.
    if (isRevenue) event.revenue = value;
    sdk_.TrackEvent(event);
    Engine::Debug::Log(fmt::format("Push Adjust Event:{}__{}{}", eventName, token->second,
                                   isRevenue ? fmt::format("__Rev:{0}", value) : ""));
}

}  // namespace Varnel
