/*
 * Looks settings up by key, first in the process environment and then in a JSON object held in
 * memory. Load reads the file and hands its text to Parse; the typed getters all go through the
 * one Get template. Problems are logged and answered with a fallback instead of being returned to
 * the caller, so a bad file still yields a usable object. The environment is read at each lookup,
 * not captured at load.
 */
#include "engine/build_settings.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/number_parse.h"

namespace Engine {
namespace {

// Turns a variable's text into the wanted type, or nullopt when it does not fit. Strings are taken
// as they are; booleans must match exactly, so "TRUE" is refused.
template <class T>
std::optional<T> ParseOverride(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        return ParseInt(text);
    } else {
        return ParseDouble(text);
    }
}

// Tests the JSON type before Get converts. An int must be stored as an integer and fit 32 bits:
// 3.0 and 3000000000 are both refused. A double accepts integers too, so 3 is fine there.
template <class T>
bool HoldsType(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, std::string>) return value.is_string();
    if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
    if constexpr (std::is_same_v<T, int>) {
        return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
               value.get<int64_t>() <= INT32_MAX;
    }
    return value.is_number();
}

}  // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    const FileReadResult read = ReadWholeFile(file);
    if (!read.Ok()) {
        Debug::LogUserError(fmt::format("Build settings: {}: {}", file.string(), read.error));
        BuildSettings settings;
        // The path is kept even without values, so that later lines about absent keys can name the
        // file.
        settings.file_ = file;
        return settings;
    }
    return Parse(read.text, file);
}

// Text that does not parse, or whose top level is not an object, leaves values_ as the empty
// object it starts as, and lookups then find no key in it.
BuildSettings BuildSettings::Parse(std::string_view json, const std::filesystem::path& file) {
    BuildSettings settings;
    settings.file_ = file;
    JsonReadResult parsed = ParseJson(json);
    if (!parsed.Ok()) {
        Debug::LogUserError(fmt::format("Build settings: {}: {}{}", file.string(),
                                        parsed.path.empty() ? "" : parsed.path + ": ",
                                        parsed.error));
    } else if (parsed.document.is_object()) {
        settings.values_ = std::move(parsed.document);
    } else {
        Debug::LogUserError(fmt::format("Build settings: {} is not a JSON object", file.string()));
    }
    return settings;
}

// An underscore goes before a capital only when a lower-case letter or digit precedes it, so a run
// of capitals stays together: "serverURL" ends in SERVER_URL and "apiV2Key" in API_V2_KEY. Other
// characters become underscores, which means "a.b" and "a_b" share one variable.
std::string BuildSettings::EnvironmentName(std::string_view key) {
    std::string name = "SIEGEWORKS_";
    for (size_t i = 0; i < key.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold.
        const unsigned char c = static_cast<unsigned char>(key[i]);
        const bool wordStart = std::isupper(c) && i > 0 &&
                               (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                                std::isdigit(static_cast<unsigned char>(key[i - 1])));
        if (wordStart) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

template <class T>
T BuildSettings::Get(std::string_view key, T defaultValue) const {
    const std::string variable = EnvironmentName(key);
    if (const char* text = std::getenv(variable.c_str())) {
        // An override that does not parse is logged and then passed over, so the file's value
        // still applies. With port 80 in the file and "abc" in the variable, an int lookup gives
        // 80. The message names the variable and key but leaves out the text.
        if (std::optional<T> value = ParseOverride<T>(text)) return *value;
        Debug::LogUserError(fmt::format(
            "Build settings: {} does not hold a valid value for key \"{}\"", variable, key));
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        Debug::LogUserError(
            fmt::format("Build settings: {} has no key \"{}\"", file_.string(), key));
        return defaultValue;
    }
    if (!HoldsType<T>(*it)) {
        Debug::LogUserError(fmt::format(
            "Build settings: {}: key \"{}\" holds a value of another type", file_.string(), key));
        return defaultValue;
    }
    return it->template get<T>();
}

std::string BuildSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

int BuildSettings::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

double BuildSettings::GetDouble(std::string_view key, double defaultValue) const {
    return Get<double>(key, defaultValue);
}

bool BuildSettings::HasKey(std::string_view key) const {
    // Tests presence only: a key whose value has the wrong type still counts, so a getter may
    // return its default even after this says true.
    return std::getenv(EnvironmentName(key).c_str()) != nullptr || values_.contains(key);
}

bool BuildSettings::GetBool(std::string_view key, bool defaultValue) const {
    return Get<bool>(key, defaultValue);
}

}  // namespace Engine
