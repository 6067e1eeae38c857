/*
 * Turns the notification JSON into a list of messages and a list of timed entries, then answers
 * for an entry which text to show and how long to wait. Load reads the file and hands its text to
 * Parse, which passes ReadMessage and ReadInfo to the member reader as the converters of list
 * elements. A converter returns none for an element to be dropped, after logging its path, while
 * an unreadable file or a root that is no object gives no data at all.
 */
#include "services/notifications/notification_data.h"

#include <cmath>

#include <fmt/format.h>

#include "core/random_utils.h"
#include "data/json_member_reader.h"
#include "engine/file_read.h"
#include "engine/log.h"

namespace VarnelModules {

namespace {

using Varnel::JsonDocument;
using Varnel::JsonReadLog;

std::optional<std::string> ReadMessage(const JsonDocument& entry, JsonReadLog& log,
                                       const std::string& path) {
    if (entry.is_string()) return entry.get<std::string>();
    log.BadMember(path, "is not a text; the message is dropped");
    return std::nullopt;
}

std::optional<NotificationInfo> ReadInfo(const JsonDocument& entry, JsonReadLog& log,
                                         const std::string& path) {
    if (!entry.is_object()) {
        log.BadMember(path, "is not an object; the entry is dropped");
        return std::nullopt;
    }
    const Varnel::JsonMemberReader reader(entry, log, path);
    NotificationInfo info;
    std::optional<std::string> message;
    reader.Read("message", message);
    // A message left unset becomes empty text, for which GetMessage later picks a random one.
    info.message = message.value_or("");
    reader.Read("time", info.time);
    // Without this member the entry keeps the default, Second.
    if (const JsonDocument* type = reader.Find("timeType")) {
        std::optional<NotificationTimeType> parsed;
        if (type->is_string()) parsed = ParseNotificationTimeType(type->get<std::string>());
        // Any integer is taken as the enum's value: 1 is Hour, 2 is Day, and a value outside the
        // enum, such as 7, is counted in days by GetTimeSpan.
        if (type->is_number_integer()) parsed = static_cast<NotificationTimeType>(type->get<int>());
        if (!parsed) {
            log.BadMember(reader.PathOf("timeType"),
                          "is not Second, Hour or Day; the entry is dropped");
            return std::nullopt;
        }
        info.timeType = *parsed;
    }
    return info;
}

}  // namespace

// The match is exact, case included: "day" gives none.
std::optional<NotificationTimeType> ParseNotificationTimeType(std::string_view name) {
    if (name == "Second") return NotificationTimeType::Second;
    if (name == "Hour") return NotificationTimeType::Hour;
    if (name == "Day") return NotificationTimeType::Day;
    return std::nullopt;
}

std::optional<NotificationData> NotificationData::Load(const std::filesystem::path& file) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(file);
    if (!read.Ok()) {
        Engine::Debug::LogWarning(
            fmt::format("{}: {}; no notifications are scheduled", file.string(), read.error));
        return std::nullopt;
    }
    return Parse(read.text, file);
}

std::optional<NotificationData> NotificationData::Parse(std::string_view json,
                                                        const std::filesystem::path& file) {
    // Malformed text does not throw here; it gives a discarded value, which fails the object test
    // below.
    const JsonDocument document = JsonDocument::parse(json, nullptr, false);
    if (!document.is_object()) {
        Engine::Debug::LogError(
            fmt::format("{}: is no JSON object; no notifications are scheduled", file.string()));
        return std::nullopt;
    }
    JsonReadLog log(file.string());
    const Varnel::JsonMemberReader reader(document, log);
    NotificationData data;
    reader.ReadList("listMgs", data.listMgs, ReadMessage);
    reader.ReadList("listInfo", data.listInfo, ReadInfo);
    return data;
}

std::optional<std::string> NotificationData::RandomMessage() const {
    if (listMgs.empty()) {
        Engine::Debug::LogError("NotificationData: listMgs is empty; the notification is skipped");
        return std::nullopt;
    }
    return Varnel::RandomUtils::Sample(listMgs);
}

std::optional<std::string> NotificationData::GetMessage(size_t id) const {
    // at() throws std::out_of_range for an id past the end, so callers keep id below
    // listInfo.size().
    const std::string& message = listInfo.at(id).message;
    if (message.empty()) return RandomMessage();
    return message;
}

std::chrono::seconds NotificationData::GetTimeSpan(size_t id) const {
    const NotificationInfo& info = listInfo.at(id);
    // Scaled as a double and rounded only at the end, so fractions of a unit count: 1.5 with Hour
    // gives 5400 seconds, 0.25 with Day gives 21600. Halves round away from zero, so 2.5 with
    // Second gives 3.
    double seconds = info.time;
    switch (info.timeType) {
        case NotificationTimeType::Second:
            break;
        case NotificationTimeType::Hour:
            seconds *= 3600.0;
            break;
        default:
            seconds *= 86400.0;
            break;
    }
    return std::chrono::seconds(std::llround(seconds));
}

}  // namespace VarnelModules
