#pragma once
// The settings fixed when the game is built (pass phrases, salts, tokens, addresses): one flat
// JSON object in content/settings/build.json. Every key can be overridden by an environment
// variable named SIEGEWORKS_ followed by the key in upper snake case: "securitySalt" is
// SIEGEWORKS_SECURITY_SALT, "serverUrl" SIEGEWORKS_SERVER_URL. Values are never logged.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class BuildSettings {
public:
    static constexpr std::string_view kContentPath = "settings/build.json";  // under content/

    BuildSettings() = default;  // no file: every lookup answers the environment or its default

    // A missing or unreadable file logs one line naming it and gives settings without values.
    static BuildSettings Load(const std::filesystem::path& file);
    // Parsed from text, for tests; `file` only names the source in log lines.
    static BuildSettings Parse(std::string_view json, const std::filesystem::path& file);

    // The environment's override, else the file's value, else defaultValue. A key in neither, a
    // value of another type or an unparsable override logs one line naming file and key.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;  // true/false, 1/0
    bool HasKey(std::string_view key) const;  // in the environment or the file; logs nothing

    const std::filesystem::path& File() const { return file_; }

    static std::string EnvironmentName(
        std::string_view key);  // "serverUrl" → SIEGEWORKS_SERVER_URL

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace Engine
