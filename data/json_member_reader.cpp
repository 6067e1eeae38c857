/*
 * Converts members of a JSON object into typed fields, and compares a stored record with its
 * rewritten form. A Read looks the member up, converts it and, on failure, reports its path to the
 * log shared with the caller, leaving the field as it was. Clamped numbers go to the same log, so
 * its count covers altered values as well as refused ones. The comparing functions work on two
 * documents and log nothing.
 */
#include "data/json_member_reader.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

void JsonReadLog::BadMember(std::string_view path, std::string_view problem) {
    ++badMembers_;
    Engine::Debug::LogWarning(fmt::format("{}: member \"{}\" {}", record_, path, problem));
}

void LogClampedWhole(JsonReadLog& log, std::string_view path, const JsonDocument& value,
                     long long clamped) {
    log.BadMember(path, fmt::format("is out of range ({}); clamped to {}", value.dump(), clamped));
}

std::optional<float> ReadFloatValue(const JsonDocument& value, JsonReadLog& log,
                                    std::string_view path) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    constexpr double largest = std::numeric_limits<float>::max();
    // Compared as double before narrowing, since casting an out-of-range double to float is
    // undefined. 1e39 becomes about 3.4e38, and -1e39 the same with a minus sign; lowest() is
    // needed there because min() is the smallest positive normal float.
    if (std::fabs(number) > largest) {
        const float clamped =
            number > 0.0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
        log.BadMember(path,
                      fmt::format("is out of range ({}); clamped to {}", value.dump(), clamped));
        return clamped;
    }
    return static_cast<float>(number);
}

JsonMemberReader::JsonMemberReader(const JsonDocument& object, JsonReadLog& log, std::string path)
    : object_(object), log_(log), path_(std::move(path)) {}

const JsonDocument* JsonMemberReader::Find(std::string_view name) const {
    const auto it = object_.find(name);
    // The pointer leads into object_, so it is good only while that document stays unchanged.
    return it == object_.end() || it->is_null() ? nullptr : &*it;
}

std::string JsonMemberReader::PathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void JsonMemberReader::Read(std::string_view name, bool& field) const {
    const JsonDocument* value = Find(name);
    if (!value) return;
    if (value->is_boolean()) {
        field = value->get<bool>();
    } else {
        log_.BadMember(PathOf(name), "is not true or false; keeping its default");
    }
}

void JsonMemberReader::Read(std::string_view name, float& field) const {
    const JsonDocument* value = Find(name);
    if (!value) return;
    // A clamped number was already logged inside ReadFloatValue and comes back as a value, so a
    // bad member is counted once.
    if (const std::optional<float> number = ReadFloatValue(*value, log_, PathOf(name))) {
        field = *number;
    } else {
        log_.BadMember(PathOf(name), "is not a number; keeping its default");
    }
}

void JsonMemberReader::Read(std::string_view name, std::optional<std::string>& field) const {
    // Find would merge null with absent; here null clears the field while absent keeps it.
    const auto it = object_.find(name);
    if (it == object_.end()) return;
    if (it->is_null()) {
        field.reset();
    } else if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        log_.BadMember(PathOf(name), "is not a text; keeping its default");
    }
}

namespace {

void CollectUnknown(const JsonDocument& stored, const JsonDocument& written,
                    const std::string& path, std::vector<std::string>& unknown) {
    if (stored.is_object() && written.is_object()) {
        for (const auto& [name, value] : stored.items()) {
            const std::string member = path.empty() ? name : path + "." + name;
            const auto it = written.find(name);
            if (it == written.end()) {
                // A missing object is listed once, by its own path, without descending into it.
                // Stored {"a":{"b":1,"c":2}} against written {"a":{"b":5}} yields "a.c"; differing
                // values are not reported.
                unknown.push_back(member);
            } else {
                CollectUnknown(value, *it, member, unknown);
            }
        }
    } else if (stored.is_array() && written.is_array()) {
        // Entries past the shorter array are not reported.
        for (size_t i = 0; i < stored.size() && i < written.size(); ++i) {
            CollectUnknown(stored[i], written[i], fmt::format("{}[{}]", path, i), unknown);
        }
    }
}

}  // namespace

void KeepUnknownMembers(const JsonDocument& stored, JsonDocument& written) {
    if (!stored.is_object() || !written.is_object()) return;
    for (const auto& [name, value] : stored.items()) {
        // A name already in `written` keeps its new value, even null. Call UnknownMembers before
        // this, or the top-level names added here no longer show up as unknown.
        if (!written.contains(name)) written[name] = value;
    }
}

std::vector<std::string> UnknownMembers(const JsonDocument& stored, const JsonDocument& written) {
    std::vector<std::string> unknown;
    CollectUnknown(stored, written, {}, unknown);
    return unknown;
}

}  // namespace Varnel
