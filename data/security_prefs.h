#pragma once
// The protection of stored values. An entry is stored under MD5(key + key-name salt) and holds
// Base64(AES-256-CBC(value + MD5(value))); the salt, cipher key and vector are derived once with
// PBKDF2-HMAC-SHA1 from two pass phrases and a salt that are build settings. An entry altered
// outside the game fails the check and reads as empty.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/build_settings.h"
#include "engine/stored_settings.h"

namespace Varnel {

struct SecurityPrefsDef {
    std::string keyNamePassPhrase;  // 32 lowercase hexadecimal characters
    std::string cipherPassPhrase;   // 32 lowercase hexadecimal characters
    std::array<uint8_t, 8> salt{};

    // From the build settings; a missing or malformed value logs one line naming file and key.
    static SecurityPrefsDef FromBuildSettings(const Engine::BuildSettings& settings);
};

class SecurityPrefs {
public:
    static constexpr std::string_view KEY_NAME_PASS_PHRASE_SETTING = "securityKeyNamePassPhrase";
    static constexpr std::string_view CIPHER_PASS_PHRASE_SETTING = "securityCipherPassPhrase";
    static constexpr std::string_view SALT_SETTING = "securitySalt";  // 16 hexadecimal digits
    static constexpr int ITERATIONS = 1000;
    static constexpr int KEY_SIZE = 256;    // bits
    static constexpr int BLOCK_SIZE = 128;  // bits
    static constexpr size_t CHECK_LENGTH = 32;

    // Derives the key-name salt, cipher key and vector; the store must outlive this object.
    SecurityPrefs(Engine::StoredSettings& store, const SecurityPrefsDef& def);
    ~SecurityPrefs();  // wipes the derived key
    SecurityPrefs(const SecurityPrefs&) = delete;
    SecurityPrefs& operator=(const SecurityPrefs&) = delete;

    static std::string MakeHash(std::string_view text);  // MD5, 32 lowercase hexadecimal digits
    std::string Encrypt(std::string_view text) const;    // Base64 of the cipher text
    // Nullopt when `base64` is not Base64 of a cipher text made with this key.
    std::optional<std::string> Decrypt(std::string_view base64) const;
    using Vector = std::array<uint8_t, BLOCK_SIZE / 8>;
    // The same key under the vector given: Base64 of the vector followed by the cipher text.
    std::string EncryptWithVector(std::string_view text, const Vector& iv) const;
    // Reads what EncryptWithVector wrote; nullopt as Decrypt.
    std::optional<std::string> DecryptWithVector(std::string_view base64) const;

    const std::string& KeyNameSalt() const { return keyNameSalt_; }  // Base64 of 16 bytes
    std::string EntryName(std::string_view key) const;  // the stored entry's name for `key`

    void SetSecurityValue(std::string_view key, std::string_view value);
    // The value; empty when absent, empty, undecryptable or failing the check.
    std::string GetSecurityValue(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }
    void SetInt(std::string_view key, int value);      // as decimal text
    void SetFloat(std::string_view key, float value);  // as the shortest text that reads back
    // defaultValue when the value is empty or fails the check.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // defaultValue also when the text is not wholly a number in range.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool HasKey(std::string_view key) const { return !GetSecurityValue(key).empty(); }
    void DeleteKey(std::string_view key) { store_.DeleteKey(EntryName(key)); }
    bool Save() { return store_.Save(); }

private:
    std::vector<uint8_t> Cipher(std::string_view text, const Vector& iv) const;
    std::optional<std::string> Plain(std::span<const uint8_t> cipher, const Vector& iv) const;

    Engine::StoredSettings& store_;
    std::string keyNameSalt_;
    std::array<uint8_t, KEY_SIZE / 8> key_{};
    Vector iv_{};
};

}  // namespace Varnel
