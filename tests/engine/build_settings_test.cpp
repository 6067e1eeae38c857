/*
 * Reads build settings from JSON text and from environment variables and checks which value wins.
 * A getter takes the variable derived from the key if it can be parsed, then the file's value,
 * then the caller's default. Missing, mistyped and unparsable values each log one error that names
 * the source but does not show the value. The last test checks the shape of the settings file
 * shipped with the content.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/build_settings.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
        // The 1 lets the value replace one that is already set. The destructor removes the
        // variable, so the tests that follow read the file's values again.
        setenv(name_.c_str(), value, 1);
    }
    ~ScopedEnv() { unsetenv(name_.c_str()); }

private:
    std::string name_;
};

constexpr const char* kJson =
    R"({"adsKey": "abc", "retries": 3, "ratio": 0.25, "verbose": true, "big": 4294967296})";

TEST(BuildSettings, EnvironmentNamesAreUpperSnakeCase) {
    // A capital starts a new word even after a digit, a dot becomes an underscore, and an
    // underscore already there is not doubled.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"securitySalt", "SIEGEWORKS_SECURITY_SALT"},  {"serverUrl", "SIEGEWORKS_SERVER_URL"},
        {"ads.sdkKey", "SIEGEWORKS_ADS_SDK_KEY"},      {"abc2Def", "SIEGEWORKS_ABC2_DEF"},
        {"already_snake", "SIEGEWORKS_ALREADY_SNAKE"},
    };
    for (auto [key, name] : cases) EXPECT_EQ(BuildSettings::EnvironmentName(key), name) << key;
}

TEST(BuildSettings, ReadsEachTypeAndReportsMissingOrMistypedKeys) {
    ::Testing::LogCapture errors;
    // The capture exists before the parse, so an error from reading the text would be counted as
    // well.
    const BuildSettings settings = BuildSettings::Parse(kJson, "build.json");
    EXPECT_EQ(settings.GetString("adsKey"), "abc");
    EXPECT_EQ(settings.GetInt("retries"), 3);
    EXPECT_EQ(settings.GetDouble("ratio"), 0.25);
    EXPECT_TRUE(settings.GetBool("verbose"));
    EXPECT_TRUE(errors.Errors().empty());

    // Each of these three reads falls back to its default and logs one error: a key that is
    // absent, a text read as an int, and 4294967296, which does not fit in an int.
    EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(settings.GetInt("adsKey", 9), 9);
    EXPECT_EQ(settings.GetInt("big", 9), 9);  // out of int range
    ASSERT_EQ(errors.Errors().size(), 3u);
    for (const std::string& line : errors.Errors()) {
        EXPECT_NE(line.find("build.json"), std::string::npos) << line;
        // Settings can hold keys, so a message may name the setting but must not quote it; "abc"
        // is the value of adsKey.
        EXPECT_EQ(line.find("abc"), std::string::npos) << "a value reached the log: " << line;
    }
    EXPECT_NE(errors.Errors()[0].find("\"missing\""), std::string::npos);
}

TEST(BuildSettings, EnvironmentOverridesTheFile) {
    ::Testing::LogCapture errors;
    const BuildSettings settings = BuildSettings::Parse(kJson, "build.json");
    // Set after the parse, so the getters must look at the environment when they are called, not
    // when the file is read.
    const ScopedEnv key("SIEGEWORKS_ADS_KEY", "from-env");
    const ScopedEnv retries("SIEGEWORKS_RETRIES", "12");
    const ScopedEnv verbose("SIEGEWORKS_VERBOSE", "0");
    const ScopedEnv onlyInEnv("SIEGEWORKS_ONLY_IN_ENV", "x");
    EXPECT_EQ(settings.GetString("adsKey"), "from-env");
    EXPECT_EQ(settings.GetInt("retries"), 12);
    // "0" means false here, and it beats both the true in the file and the true given as default.
    EXPECT_FALSE(settings.GetBool("verbose", true));
    EXPECT_EQ(settings.GetString("onlyInEnv"), "x");
    EXPECT_TRUE(settings.HasKey("onlyInEnv"));
    EXPECT_TRUE(errors.Errors().empty());
}

TEST(BuildSettings, UnparsableOverrideFallsBackToTheFileWithoutLoggingIt) {
    ::Testing::LogCapture errors;
    const BuildSettings settings = BuildSettings::Parse(kJson, "build.json");
    const ScopedEnv retries("SIEGEWORKS_RETRIES", "s3cr3t-twelve");
    // The result is the file's 3, so a bad override is skipped rather than ending the search. The
    // error names the variable, not its text.
    EXPECT_EQ(settings.GetInt("retries"), 3);
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find("SIEGEWORKS_RETRIES"), std::string::npos);
    EXPECT_EQ(errors.Errors()[0].find("s3cr3t"), std::string::npos);
}

TEST(BuildSettings, MissingOrMalformedFileLogsItsNameAndGivesDefaults) {
    // 20000 nested lists, to show that great depth ends in a logged error like any other bad text.
    // So do 1e400, which is too large for a double, and a list as the outermost value.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    for (const std::string& text : {std::string(), std::string("[1, 2]"), std::string("{not json"),
                                    std::string(R"({"retries": 1e400})"), deep}) {
        ::Testing::LogCapture errors;
        const BuildSettings settings = BuildSettings::Parse(text, "broken.json");
        EXPECT_EQ(settings.GetInt("retries", 5), 5) << text.substr(0, 40);
        ASSERT_EQ(errors.Errors().size(), 2u) << text.substr(0, 40);  // the file, then the key
        EXPECT_NE(errors.Errors()[0].find("broken.json"), std::string::npos);
    }
    ::Testing::LogCapture errors;
    const BuildSettings missing = BuildSettings::Load("/nonexistent/build.json");
    // Checked before the read below, which logs an error of its own for the missing key.
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find("/nonexistent/build.json"), std::string::npos);
    EXPECT_EQ(missing.GetString("adsKey", "d"), "d");
}

TEST(BuildSettings, ShippedFileIsAFlatObject) {
    const std::filesystem::path file = DefaultContentDir() / BuildSettings::kContentPath;
    std::ifstream in(file);
    // With false as the last argument a bad or unreadable file gives a discarded value instead of
    // an exception, and that fails the object check below.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(document.is_object()) << file;
    for (const auto& [key, value] : document.items()) {
        EXPECT_TRUE(value.is_primitive()) << key << " must be a plain value";
    }
}

}  // namespace
}  // namespace Engine
