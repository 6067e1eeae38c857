#include "data/security_prefs.h"

#include "data/base64.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/memory_stored_settings.h"
#include "engine/paths.h"
#include "tests/data/security_prefs_fixture.h"
#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

using Engine::MemoryStoredSettings;

// Known answers made with the openssl tool, not with this code:
// clang-format off
//   KP=0f1e2d3c4b5a69788796a5b4c3d2e1f0 CP=00112233445566778899aabbccddeeff SALT=a1b2c3d4e5f60718
//   kdf() { openssl kdf -keylen $1 -kdfopt digest:SHA1 -kdfopt pass:$2 -kdfopt hexsalt:$SALT -kdfopt iter:1000 PBKDF2 | tr -d ':\n'; }
//   kdf 16 $KP | xxd -r -p | base64                                           -> kKeyNameSalt
//   S=$(kdf 48 $CP | tr A-F a-f); K=${S:0:64}; IV=${S:64:32}                  (cipher key, vector)
//   printf '%s' "PlayerData$kKeyNameSalt" | openssl dgst -md5                 -> kPlayerDataEntry
//   printf 'hello' | openssl enc -aes-256-cbc -K $K -iv $IV | base64 -w0      -> kHello (and '' -> kEmpty)
//   H=$(printf '%s' "$kRecord" | openssl dgst -md5 -r | cut -c1-32)           -> kRecordHash
//   printf '%s' "$kRecord$H" | openssl enc -aes-256-cbc -K $K -iv $IV | base64 -w0   -> kRecordEntry
//   "Gold$kKeyNameSalt" and "42" + md5("42") the same way                     -> kGoldEntry, kGold42
// clang-format on
constexpr std::string_view kKeyNameSalt = "LFM3RbBmWLQIIIABtOp4mQ==";
constexpr std::string_view kHello = "gm6WddSkHk0stWvh8xAzYQ==";
constexpr std::string_view kEmpty = "RWYh1w6SlYpOgLsROqrJJw==";
constexpr std::string_view kRecord = R"({"session":7,"gold":1520})";
constexpr std::string_view kRecordHash = "c363987f12d2c0e3097bb56669a910b2";
constexpr std::string_view kPlayerDataEntry = "7a8bc9e9aa85f84a195ea96437a69f03";
constexpr std::string_view kRecordEntry =
    "rr0oUcQ/NjY+N+nNht1DuFiK+HHB1UOcInoxrszWh3Nd7IV9LGK4KU3QCe+ADoXej0JlhTGxr1l9D7ibFhxMgg==";
constexpr std::string_view kGoldEntry = "b9787c8f3b794b1b22cf97a00aacfb53";
constexpr std::string_view kGold42 =
    "8COWxpzcZ2yKdVn5XjuE7aF7OqMRgPQFD6eW++D1JoPDB+/y6wa7DFMWWa0KFPJz";

class SecurityPrefsTest : public testing::Test {
protected:
    MemoryStoredSettings store_;
    SecurityPrefs prefs_{store_, TestDef()};
};

TEST_F(SecurityPrefsTest, DerivationsMatchKnownAnswers) {
    EXPECT_EQ(prefs_.KeyNameSalt(), kKeyNameSalt);
    EXPECT_EQ(SecurityPrefs::MakeHash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SecurityPrefs::MakeHash(kRecord), kRecordHash);
    EXPECT_EQ(prefs_.EntryName("PlayerData"), kPlayerDataEntry);
    EXPECT_EQ(prefs_.Encrypt("hello"), kHello);
    EXPECT_EQ(prefs_.Encrypt(""), kEmpty);
    EXPECT_EQ(prefs_.Decrypt(kHello), "hello");
    EXPECT_EQ(prefs_.Decrypt(kEmpty), "");
}

TEST_F(SecurityPrefsTest, StoredEntriesMatchKnownAnswers) {
    prefs_.SetSecurityValue("PlayerData", kRecord);
    prefs_.SetInt("Gold", 42);
    EXPECT_EQ(store_.Count(), 2u);  // nothing under the plain key names
    EXPECT_EQ(store_.GetString(kPlayerDataEntry), kRecordEntry);
    EXPECT_EQ(store_.GetString(kGoldEntry), kGold42);
    EXPECT_EQ(prefs_.GetSecurityValue("PlayerData"), kRecord);
    EXPECT_EQ(prefs_.GetInt("Gold", 0), 42);
}

TEST_F(SecurityPrefsTest, DamagedEntriesReadAsEmpty) {
    std::string flipped(kRecordEntry);
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    std::vector<uint8_t> lastBlockRemoved = *DecodeBase64(kRecordEntry);
    lastBlockRemoved.resize(lastBlockRemoved.size() - 16);
    std::string wrongCheck(kRecord);
    wrongCheck += std::string(32, '0');
    const std::string damaged[] = {
        "",
        std::string(kHello),                      // decrypts to fewer than 32 characters
        prefs_.Encrypt(wrongCheck),               // check does not match the value
        flipped,                                  // cipher text edited
        EncodeBase64(lastBlockRemoved),           // cut on a block boundary
        std::string(kRecordEntry.substr(0, 43)),  // not Base64 any more
        "!!!!",                                   // not Base64
        "AAAA",                                   // Base64, not whole blocks
        "AAAAAAAAAAAAAAAAAAAAAA==",               // a block, padding invalid
        std::string(kRecordEntry) + "\n",         // trailing line break
    };
    for (const std::string& entry : damaged) {
        store_.SetString(kPlayerDataEntry, entry);
        EXPECT_EQ(prefs_.GetSecurityValue("PlayerData"), "") << entry;
        EXPECT_EQ(prefs_.GetString("PlayerData", "default"), "default") << entry;
        EXPECT_EQ(prefs_.GetInt("PlayerData", -7), -7) << entry;
        EXPECT_FALSE(prefs_.HasKey("PlayerData")) << entry;
    }
    store_.SetInt(kPlayerDataEntry, 5);  // an entry of the wrong kind
    EXPECT_FALSE(prefs_.HasKey("PlayerData"));
}

TEST_F(SecurityPrefsTest, OtherPassPhrasesCannotReadTheEntries) {
    prefs_.SetSecurityValue("PlayerData", kRecord);
    SecurityPrefsDef other = TestDef();
    other.cipherPassPhrase = "ffeeddccbbaa99887766554433221100";
    const SecurityPrefs stranger(store_, other);
    EXPECT_EQ(stranger.EntryName("PlayerData"), kPlayerDataEntry);  // same key-name phrase
    EXPECT_EQ(stranger.GetSecurityValue("PlayerData"), "");
}

TEST_F(SecurityPrefsTest, NumbersReadBackAndNonNumbersGiveTheDefault) {
    const std::pair<int, int> ints[] = {{0, 0}, {-15, -15}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    for (auto [stored, read] : ints) {
        prefs_.SetInt("n", stored);
        EXPECT_EQ(prefs_.GetInt("n", 99), read);
    }
    for (const float value : {0.1f, -2.5f, 3.4028235e38f, 1e-45f}) {
        prefs_.SetFloat("f", value);
        EXPECT_EQ(prefs_.GetFloat("f", 99.0f), value);
    }
    const std::pair<std::string_view, float> texts[] = {
        {"12abc", -1}, {"", -1},     {" 7", -1}, {"99999999999", 99999999999.0f},
        {"3.5", 3.5f}, {"1e3", 1000}};
    for (auto [text, asFloat] : texts) {
        prefs_.SetString("t", text);
        EXPECT_EQ(prefs_.GetInt("t", -1), -1) << text;
        EXPECT_EQ(prefs_.GetFloat("t", -1.0f), asFloat) << text;
    }
}

TEST_F(SecurityPrefsTest, EmptyValueIsStoredButReadsAsAbsent) {
    prefs_.SetString("PlayerData", "");
    EXPECT_TRUE(store_.HasKey(kPlayerDataEntry));
    EXPECT_EQ(prefs_.GetString("PlayerData", "default"), "default");
    EXPECT_FALSE(prefs_.HasKey("PlayerData"));
}

TEST(SecurityPrefsDef, ShippedBuildSettingsHaveTheStatedForm) {
    ::Testing::LogCapture errors;
    const auto settings = Engine::BuildSettings::Load(Engine::DefaultContentDir() /
                                                      Engine::BuildSettings::kContentPath);
    const SecurityPrefsDef def = SecurityPrefsDef::FromBuildSettings(settings);
    EXPECT_TRUE(errors.Errors().empty()) << errors.Errors().front();
    EXPECT_NE(def.keyNamePassPhrase, def.cipherPassPhrase);
    EXPECT_NE(def.salt, (std::array<uint8_t, 8>{}));
}

TEST(SecurityPrefsDef, MissingOrMalformedSettingsAreReportedByKey) {
    ::Testing::LogCapture errors;
    const auto settings = Engine::BuildSettings::Parse(
        R"({"securityKeyNamePassPhrase": "0F1E2D3C4B5A69788796A5B4C3D2E1F0",
            "securitySalt": "a1b2c3"})",
        "build.json");
    const SecurityPrefsDef def = SecurityPrefsDef::FromBuildSettings(settings);
    ASSERT_EQ(errors.Errors().size(), 3u);
    EXPECT_NE(errors.Errors()[0].find("\"securityKeyNamePassPhrase\""), std::string::npos);
    EXPECT_NE(errors.Errors()[1].find("\"securityCipherPassPhrase\""), std::string::npos);
    EXPECT_NE(errors.Errors()[2].find("\"securitySalt\""), std::string::npos);
    for (const std::string& line : errors.Errors()) {
        EXPECT_EQ(line.find("0F1E2D"), std::string::npos) << "a secret reached the log";
    }
    MemoryStoredSettings store;
    SecurityPrefs prefs(store, def);  // degraded, yet working
    prefs.SetString("k", "v");
    EXPECT_EQ(prefs.GetString("k", ""), "v");
}

}  // namespace
}  // namespace Varnel
