/*
 * Turns the A/B test JSON into an AbTestContent. Load reads the file and hands its text to Parse,
 * which checks the top level and passes ReadTest to ReadList as the reader of one entry. The entry
 * readers log a value of the wrong type under its path and return an empty optional. When the file
 * or its top level fails, the content comes back without tests.
 */
#include "services/abtest/ab_test_content.h"

#include <fmt/format.h>

#include "data/json_member_reader.h"
#include "engine/file_read.h"
#include "engine/log.h"

namespace Varnel {

namespace {

std::optional<std::string> ReadText(const JsonDocument& entry, JsonReadLog& log,
                                    const std::string& path) {
    if (entry.is_string()) return entry.get<std::string>();
    log.BadMember(path, "is not a text; the entry is dropped");
    return std::nullopt;
}

// Goes through an optional so that a member that yields no text leaves the field as it was.
void ReadString(const JsonMemberReader& reader, std::string_view name, std::string& field) {
    std::optional<std::string> text;
    reader.Read(name, text);
    if (text) field = *text;
}

std::optional<ABTestConfig> ReadTest(const JsonDocument& entry, JsonReadLog& log,
                                     const std::string& path) {
    if (!entry.is_object()) {
        log.BadMember(path, "is not an object; the test is dropped");
        return std::nullopt;
    }
    const JsonMemberReader reader(entry, log, path);
    ABTestConfig test;
    ReadString(reader, "KeyName", test.KeyName);
    reader.Read("IsActive", test.IsActive);
    reader.Read("IsOnlyNewInstall", test.IsOnlyNewInstall);
    reader.Read("IsOverride", test.IsOverride);
    // Names and weights are matched by index, so an entry dropped from just one of the lists makes
    // their sizes differ, and AnalyticABTestModule then refuses the test.
    reader.ReadList("ListEventsAB", test.ListEventsAB, ReadText);
    reader.ReadList("ListRandomRatio", test.ListRandomRatio, ReadWholeEntry<int>);
    reader.Read("DefaultValue", test.DefaultValue);
    reader.Read("IsForceValue", test.IsForceValue);
    reader.Read("ForceValue", test.ForceValue);
    return test;
}

}  // namespace

AbTestContent AbTestContent::Load(const std::filesystem::path& file) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(file);
    if (!read.Ok()) {
        Engine::Debug::LogError(fmt::format("{}: {}; no A/B tests", file.string(), read.error));
        return {};
    }
    return Parse(read.text, file);
}

AbTestContent AbTestContent::Parse(std::string_view json, const std::filesystem::path& file) {
    AbTestContent content;
    // The last argument turns exceptions off: a syntax error gives a discarded value, which fails
    // the object check below.
    const JsonDocument document = JsonDocument::parse(json, nullptr, false);
    if (!document.is_object()) {
        Engine::Debug::LogError(fmt::format("{}: is no JSON object", file.string()));
        return content;
    }
    JsonReadLog log(file.string());
    const JsonMemberReader reader(document, log);
    reader.Read("bundleVersion", content.bundleVersion);
    reader.ReadList("abTestConfigs", content.abTestConfigs, ReadTest);
    return content;
}

}  // namespace Varnel
