/*
 * Reads a JSON object from a file or a text and gives checked access to its members. Text from
 * either constructor goes to Parse, which keeps the document only if it is an object; otherwise
 * the root stays null and IsUsable is false. The typed lookups build on Member, and faults go
 * through Fail to an error list owned by the caller. Reading carries on after a fault, so one pass
 * can gather several.
 */
#include "config/settings_file.h"

#include <fmt/format.h>

#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace Varnel {

using Json = nlohmann::json;

std::string KeyPath(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

void ReportContentError(std::vector<std::string>& errors, std::string_view file,
                        std::string_view key, std::string_view what) {
    std::string line = fmt::format("{}: {}: {}", file, key, what);
    // Logged before the move below, which gives the line's text away.
    Engine::Debug::LogError(line);
    errors.push_back(std::move(line));
}

// The object keeps a reference to errors, so that list must outlive it.
SettingsFile::SettingsFile(const std::filesystem::path& contentDir, std::string_view file,
                           std::vector<std::string>& errors)
    : file_(file), errors_(errors) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(contentDir / file);
    if (read.Ok())
        Parse(read.text);
    else
        Fail("file", read.error);
}

SettingsFile::SettingsFile(std::string_view file, std::string_view text,
                           std::vector<std::string>& errors)
    : file_(file), errors_(errors) {
    Parse(text);
}

void SettingsFile::Parse(std::string_view text) {
    Engine::JsonReadResult parsed = Engine::ParseJson(text);
    // A failure that comes with a path names the place; without one, or for valid JSON such as a
    // list, the plain message is used.
    if (!parsed.Ok() && !parsed.path.empty()) {
        Fail("file", fmt::format("is no JSON object: {}: {}", parsed.path, parsed.error));
    } else if (!parsed.Ok() || !parsed.document.is_object()) {
        Fail("file", "is no JSON object");
    } else {
        json_ = std::move(parsed.document);
    }
}

void SettingsFile::Fail(std::string_view key, std::string_view what) {
    ReportContentError(errors_, file_, key, what);
}

const Json* SettingsFile::Member(const Json& object, std::string_view key, std::string_view path) {
    const auto found = object.is_object() ? object.find(key) : object.end();
    if (!object.is_object() || found == object.end()) {
        Fail(KeyPath(path, key), "missing");
        return nullptr;
    }
    // Points into object, so the result is valid only while that document lives unchanged.
    return &*found;
}

const Json* SettingsFile::MemberOfKind(const Json& object, std::string_view key,
                                       std::string_view path, IsKind isKind,
                                       std::string_view notKind) {
    const Json* value = Member(object, key, path);
    // A null value was already reported by Member, so just a wrong kind adds a line here.
    if (value && !(value->*isKind)()) {
        Fail(KeyPath(path, key), notKind);
        return nullptr;
    }
    return value;
}

std::optional<std::string> SettingsFile::String(const Json& object, std::string_view key,
                                                std::string_view path) {
    const Json* value = MemberOfKind(object, key, path, &Json::is_string, "not a text");
    if (!value) return std::nullopt;
    return value->get<std::string>();
}

std::optional<float> SettingsFile::Number(const Json& object, std::string_view key,
                                          std::string_view path) {
    const Json* value = MemberOfKind(object, key, path, &Json::is_number, "not a number");
    if (!value) return std::nullopt;
    const std::optional<float> number = Engine::JsonFloat(*value);
    // The value is known to be a number by now, so an empty result is reported as a range fault.
    if (!number) Fail(KeyPath(path, key), "out of range");
    return number;
}

std::vector<std::string> SettingsFile::Strings(const Json& object, std::string_view key,
                                               std::string_view path) {
    std::vector<std::string> list;
    const Json* value = Member(object, key, path);
    if (!value) return list;
    if (!value->is_array()) {
        Fail(KeyPath(path, key), "needs a list of texts");
        return list;
    }
    // Faulty entries are reported and skipped, so the list can be shorter than the array: ["a", 3,
    // "b"] at "ui.names" reports "ui.names[1]" and gives "a" and "b".
    for (size_t i = 0; i < value->size(); ++i) {
        if ((*value)[i].is_string())
            list.push_back((*value)[i].get<std::string>());
        else
            Fail(fmt::format("{}[{}]", KeyPath(path, key), i), "not a text");
    }
    return list;
}

glm::vec4 SettingsFile::Color(const Json& value, std::string_view key) {
    glm::vec4 color(1.0f);
    bool valid = value.is_array() && value.size() == 4;
    for (size_t i = 0; valid && i < 4; ++i) {
        const std::optional<float> channel = Engine::JsonFloat(value[i]);
        valid = channel && *channel >= 0.0f && *channel <= 1.0f;
        if (valid) color[static_cast<int>(i)] = *channel;
    }
    if (!valid) {
        Fail(key, "needs a colour [r, g, b, a] of numbers in 0..1");
        // color may already hold some channels: [0.2, 0.4, 1.5, 1] fails at the third after two
        // were stored, so a fresh white is returned.
        return glm::vec4(1.0f);
    }
    return color;
}

}  // namespace Varnel
