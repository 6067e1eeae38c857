#pragma once
// One JSON settings file of the content folder, read for its loader: lookups that report what
// is missing or of the wrong kind as one line "file: key: what", logged and kept in a list.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace Varnel {

// "path.key", or "key" at the top.
std::string KeyPath(std::string_view path, std::string_view key);

// Logs "file: key: what" as an error and appends it to errors.
void ReportContentError(std::vector<std::string>& errors, std::string_view file,
                        std::string_view key, std::string_view what);

class SettingsFile {
public:
    // Reads `file` below contentDir; a file that cannot be read, is no JSON or nests too deep is
    // one error, and the file is then unusable.
    SettingsFile(const std::filesystem::path& contentDir, std::string_view file,
                 std::vector<std::string>& errors);
    // The same from the file's text.
    SettingsFile(std::string_view file, std::string_view text, std::vector<std::string>& errors);

    bool IsUsable() const { return json_.is_object(); }
    const nlohmann::json& Root() const { return json_; }
    const std::string& Name() const { return file_; }

    void Fail(std::string_view key, std::string_view what);

    // Each lookup reports a missing member or a value of another kind and gives nothing then.
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view key,
                                 std::string_view path);
    std::optional<std::string> String(const nlohmann::json& object, std::string_view key,
                                      std::string_view path);
    std::optional<float> Number(const nlohmann::json& object, std::string_view key,
                                std::string_view path);  // within a float's range
    std::vector<std::string> Strings(const nlohmann::json& object, std::string_view key,
                                     std::string_view path);
    // [r, g, b, a], each 0..1; white when faulty.
    glm::vec4 Color(const nlohmann::json& value, std::string_view key);

private:
    using IsKind = bool (nlohmann::json::*)() const noexcept;

    void Parse(std::string_view text);
    // The member when isKind holds for it; else reported (missing, or notKind) and null.
    const nlohmann::json* MemberOfKind(const nlohmann::json& object, std::string_view key,
                                       std::string_view path, IsKind isKind,
                                       std::string_view notKind);

    std::string file_;
    std::vector<std::string>& errors_;
    nlohmann::json json_;
};

}  // namespace Varnel
