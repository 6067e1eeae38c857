/*
 * Writes each event and user property to the log as text, with ParamsToJson rendering the event's
 * parameters.
 */
#include "services/analytics/analytic_event_mock.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace Varnel {

std::string AnalyticEventMock::ParamsToJson(const AnalyticParams& param) {
    // Starting from an explicit object makes empty parameters print as {} instead of null, and the
    // ordered type keeps the order in which param is walked.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& entry : param) {
        const std::string& name = entry.first;  // a plain name: lambdas may not capture bindings
        std::visit([&json, &name](const auto& v) { json[name] = v; }, entry.second);
    }
    // An indent of -1 keeps the JSON on one line; the replace handler substitutes invalid UTF-8,
    // where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticEventMock::PushEvent(std::string_view eventName, float, const AnalyticParams& param) {
    Engine::Debug::Log("AnalyticMockEvent " + std::string(eventName) + ": " + ParamsToJson(param));
}

void AnalyticEventMock::SetUserProperty(std::string_view name, std::string_view property) {
    Engine::Debug::Log("AnalyticMock SetUserProperty: " + std::string(name) + "; " +
                       std::string(property));
}

}  // namespace Varnel
