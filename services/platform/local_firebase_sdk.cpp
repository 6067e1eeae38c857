/*
 * Checks analytics events and user properties against naming rules and passes what survives to the
 * sink as rows. LogEvent and SetUserProperty both start at IsValidName, and a bad name ends the
 * call with a logged error and false before any row is made. LogEvent then copies its parameters
 * one by one into a fresh set, dropping bad ones singly, so one bad parameter does not cost the
 * event. Nothing is remembered between calls.
 */
#include "services/platform/local_firebase_sdk.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

namespace {

constexpr std::string_view kReservedPrefixes[] = {"firebase_", "google_", "ga_"};

// Plain ASCII ranges, independent of the locale: a byte of a multi-byte UTF-8 letter is no letter
// here, so an accented name fails.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool LocalFirebaseSdk::IsValidName(std::string_view name, size_t maxLength) {
    // The empty test must come first, since front() on an empty view is undefined.
    if (name.empty() || name.size() > maxLength || !IsLetter(name.front())) return false;
    for (const char c : name) {
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    }
    // The match is case-sensitive and needs the underscore: "ga_level" is refused, "game_level"
    // passes.
    for (const std::string_view prefix : kReservedPrefixes) {
        if (name.starts_with(prefix)) return false;
    }
    return true;
}

bool LocalFirebaseSdk::LogEvent(std::string_view name,
                                const std::vector<FirebaseParameter>& parameters) {
    if (!IsValidName(name)) {
        Engine::Debug::LogError(
            fmt::format("Firebase: event name \"{}\" is invalid; the event "
                        "is not logged",
                        name));
        return false;
    }
    AnalyticParams sent;
    for (const FirebaseParameter& parameter : parameters) {
        // Counts the parameters kept so far, not those read: with 2 bad names among 27, all 25
        // good ones are sent and no warning appears.
        if (sent.size() == kMaxParameters) {
            Engine::Debug::LogWarning(
                fmt::format("Firebase: {} has more than {} parameters; the rest are left out", name,
                            kMaxParameters));
            break;
        }
        // The game's own catalogue has such a name ("number_wave_unit_total " with its trailing
        // space): the SDK's debug output notes it, it is no fault of the run.
        if (!IsValidName(parameter.name)) {
            Engine::Debug::Log(fmt::format(
                "Firebase: parameter \"{}\" of {} is not a valid Firebase name, so the SDK "
                "leaves it out",
                parameter.name, name));
            continue;
        }
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::string>) {
                    // A repeated name overwrites the earlier value, so the last one wins.
                    sent.insert_or_assign(parameter.name, value.substr(0, kMaxTextLength));
                } else {
                    sent.insert_or_assign(parameter.name, value);
                }
            },
            parameter.value);
    }
    // Must be read before sent is moved into the sink. A "value" not held as a double, such as
    // text, leaves the row's number at 0.0.
    const auto standardValue = sent.find("value");
    const double value =
        standardValue != sent.end() && std::holds_alternative<double>(standardValue->second)
            ? std::get<double>(standardValue->second)
            : 0.0;
    sink_.Record("firebase", name, value, std::move(sent));
    return true;
}

bool LocalFirebaseSdk::SetUserProperty(std::string_view name, std::string_view value) {
    if (!IsValidName(name, kMaxPropertyName)) {
        Engine::Debug::LogError(
            fmt::format("Firebase: user property name \"{}\" is invalid; not set", name));
        return false;
    }
    AnalyticParams params{{"value", std::string(value.substr(0, kMaxPropertyValue))}};
    sink_.Record("firebase_user_property", name, 0.0, std::move(params));
    return true;
}

}  // namespace Varnel
