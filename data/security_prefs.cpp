/*
 * Stores each value encrypted, with a hash of the value attached, under a hashed entry name. The
 * constructor derives the name salt, the cipher key and the vector from the build settings'
 * phrases and salt, so entries can be read back only with the same three settings. Writing runs
 * from SetSecurityValue through MakeHash and Encrypt to the store; GetSecurityValue goes the other
 * way and gives an empty string when a step fails, which the typed getters turn into the caller's
 * default. EncryptWithVector and DecryptWithVector form a separate pair whose text carries its own
 * vector.
 */
#include "data/security_prefs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <span>

#include <fmt/format.h>

#include "data/base64.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/number_parse.h"

namespace Varnel {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// True for an empty text as well, so the caller checks the length itself.
bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::array<uint8_t, 8>> ParseSalt(std::string_view hex) {
    std::array<uint8_t, 8> salt{};
    // The exact length, 16 digits for 8 bytes, keeps every substr below in range. Digits 2i and 2i
    // + 1 make byte i, so a text starting "0aff" gives 10, then 255.
    if (hex.size() != 2 * salt.size()) return std::nullopt;
    for (size_t i = 0; i < salt.size(); ++i) {
        const auto byte = Engine::ParseHexByte(hex.substr(2 * i, 2));
        if (!byte) return std::nullopt;
        salt[i] = *byte;
    }
    return salt;
}

std::string PassPhrase(const Engine::BuildSettings& settings, std::string_view key) {
    std::string phrase = settings.GetString(key);
    // A malformed phrase is logged and still returned as read; a missing key is not logged. The
    // message names the file and the key but leaves out the phrase.
    if (settings.HasKey(key) && (phrase.size() != 32 || !IsLowerHex(phrase))) {
        Engine::Debug::LogError(
            fmt::format("Build settings: {}: key \"{}\" is not 32 lowercase hexadecimal characters",
                        settings.File().string(), key));
    }
    return phrase;
}

// PBKDF2-HMAC-SHA1 as in RFC 2898; the low-level call keeps OpenSSL from refusing an 8-byte salt.
void Derive(std::string_view passPhrase, std::span<const uint8_t> salt, std::span<uint8_t> out) {
    // The phrase goes in as its characters, not as the bytes its hexadecimal digits spell. Phrase,
    // salt, iteration count and hash all shape the output, so changing one makes existing entries
    // unreadable.
    const int ok =
        PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), SecurityPrefs::ITERATIONS, EVP_sha1(),
                          static_cast<int>(out.size()), out.data());
    ENGINE_CHECK(ok == 1, "PBKDF2 failed: the OpenSSL installation lacks HMAC-SHA1");
}

}  // namespace

SecurityPrefsDef SecurityPrefsDef::FromBuildSettings(const Engine::BuildSettings& settings) {
    SecurityPrefsDef def;
    def.keyNamePassPhrase = PassPhrase(settings, SecurityPrefs::KEY_NAME_PASS_PHRASE_SETTING);
    def.cipherPassPhrase = PassPhrase(settings, SecurityPrefs::CIPHER_PASS_PHRASE_SETTING);
    const std::string salt = settings.GetString(SecurityPrefs::SALT_SETTING);
    if (const auto parsed = ParseSalt(salt)) {
        // Without a valid salt, def keeps the one it was constructed with.
        def.salt = *parsed;
    } else if (settings.HasKey(SecurityPrefs::SALT_SETTING)) {
        Engine::Debug::LogError(
            fmt::format("Build settings: {}: key \"{}\" is not 16 hexadecimal digits",
                        settings.File().string(), SecurityPrefs::SALT_SETTING));
    }
    return def;
}

SecurityPrefs::SecurityPrefs(Engine::StoredSettings& store, const SecurityPrefsDef& def)
    : store_(store) {
    std::array<uint8_t, 16> nameSalt{};
    Derive(def.keyNamePassPhrase, def.salt, nameSalt);
    // Kept as Base64 text because EntryName appends it to the key as characters.
    keyNameSalt_ = EncodeBase64(nameSalt);

    // Key and vector are cut from one derived stream, key first. AES-256-CBC takes 32 and 16
    // bytes, so bytes 0 to 31 are the key and 32 to 47 the vector; this order is part of the
    // stored format.
    std::array<uint8_t, KEY_SIZE / 8 + BLOCK_SIZE / 8> stream{};
    Derive(def.cipherPassPhrase, def.salt, stream);
    std::copy_n(stream.begin(), key_.size(), key_.begin());
    std::copy_n(stream.begin() + key_.size(), iv_.size(), iv_.begin());
    // An ordinary fill of a buffer that is not read again may be optimized away; OPENSSL_cleanse
    // is not.
    OPENSSL_cleanse(stream.data(), stream.size());
}

SecurityPrefs::~SecurityPrefs() {
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(iv_.data(), iv_.size());
}

// MD5 gives 16 bytes, written as 32 lowercase digits; the width of 2 keeps leading zeros, so byte
// 10 becomes "0a". GetSecurityValue cuts off CHECK_LENGTH characters, which has to equal this
// length.
std::string SecurityPrefs::MakeHash(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const int ok = EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    ENGINE_CHECK(ok == 1, "MD5 failed: the OpenSSL installation lacks MD5");
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i)
        fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
    return hex;
}

std::vector<uint8_t> SecurityPrefs::Cipher(std::string_view text, const Vector& iv) const {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of text become 32, and 32
    // become 48. The resize below trims the rest.
    std::vector<uint8_t> cipher(text.size() + BLOCK_SIZE / 8);
    int written = 0;
    int finalWritten = 0;
    // The chain stops at the first failure, including a context that could not be allocated, and
    // the unique_ptr frees the context on each path.
    const bool ok = context &&
                    EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key_.data(),
                                       iv.data()) == 1 &&
                    EVP_EncryptUpdate(context.get(), cipher.data(), &written,
                                      reinterpret_cast<const uint8_t*>(text.data()),
                                      static_cast<int>(text.size())) == 1 &&
                    EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &finalWritten) == 1;
    ENGINE_CHECK(ok, "AES-256-CBC encryption failed: the OpenSSL installation lacks AES");
    cipher.resize(static_cast<size_t>(written + finalWritten));
    return cipher;
}

std::optional<std::string> SecurityPrefs::Plain(std::span<const uint8_t> cipher,
                                                const Vector& iv) const {
    constexpr size_t kBlock = BLOCK_SIZE / 8;
    // Padded CBC output is at least one block and a whole number of blocks, so other sizes are
    // refused before the cipher runs.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string text(cipher.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    const bool ok =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key_.data(), iv.data()) ==
            1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<uint8_t*>(text.data()), &written,
                          cipher.data(), static_cast<int>(cipher.size())) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<uint8_t*>(text.data()) + written,
                            &finalWritten) == 1;
    if (!ok) return std::nullopt;  // wrong padding: not made with this key
    // Drops the padding: 32 cipher bytes that held 20 characters shrink back to 20.
    text.resize(static_cast<size_t>(written + finalWritten));
    return text;
}

// The vector is not part of the result, so Decrypt needs an object built from the same definition.
std::string SecurityPrefs::Encrypt(std::string_view text) const {
    return EncodeBase64(Cipher(text, iv_));
}

std::optional<std::string> SecurityPrefs::Decrypt(std::string_view base64) const {
    const std::optional<std::vector<uint8_t>> cipher = DecodeBase64(base64);
    if (!cipher) return std::nullopt;
    return Plain(*cipher, iv_);
}

// The bytes are the vector followed by the cipher text, encoded together. No hash is added, unlike
// in SetSecurityValue.
std::string SecurityPrefs::EncryptWithVector(std::string_view text, const Vector& iv) const {
    std::vector<uint8_t> bytes(iv.begin(), iv.end());
    const std::vector<uint8_t> cipher = Cipher(text, iv);
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    return EncodeBase64(bytes);
}

std::optional<std::string> SecurityPrefs::DecryptWithVector(std::string_view base64) const {
    const std::optional<std::vector<uint8_t>> bytes = DecodeBase64(base64);
    Vector iv{};
    // The length is checked before the vector is copied out. Input holding a vector and nothing
    // more passes here and is refused by Plain as empty.
    if (!bytes || bytes->size() < iv.size()) return std::nullopt;
    std::copy_n(bytes->begin(), iv.size(), iv.begin());
    return Plain(std::span(*bytes).subspan(iv.size()), iv);
}

// The hash cannot be turned back into the key, so an entry is found only by computing its name
// again from the same key and salt.
std::string SecurityPrefs::EntryName(std::string_view key) const {
    std::string salted(key);
    salted += keyNameSalt_;
    return MakeHash(salted);
}

void SecurityPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
    std::string checked(value);
    // The hash is appended before encryption: "5" becomes 33 characters, then 48 cipher bytes,
    // then 64 Base64 characters.
    checked += MakeHash(value);
    store_.SetString(EntryName(key), Encrypt(checked));
}

std::string SecurityPrefs::GetSecurityValue(std::string_view key) const {
    const std::string stored = store_.GetString(EntryName(key));
    if (stored.empty()) return {};
    std::optional<std::string> text = Decrypt(stored);
    // Must come before the subtraction, which would wrap around for a text shorter than the hash.
    if (!text || text->size() < CHECK_LENGTH) return {};
    const size_t valueLength = text->size() - CHECK_LENGTH;
    const std::string_view value = std::string_view(*text).substr(0, valueLength);
    // Wrong or altered bytes can still end in valid padding by chance; this comparison catches
    // them. It has to precede the resize, because value points into text.
    if (MakeHash(value) != std::string_view(*text).substr(valueLength)) return {};
    text->resize(valueLength);
    return std::move(*text);
}

void SecurityPrefs::SetInt(std::string_view key, int value) {
    SetSecurityValue(key, fmt::format("{}", value));
}

void SecurityPrefs::SetFloat(std::string_view key, float value) {
    // The shortest digits that read back as the same float are written, so 0.1f is stored as
    // "0.1".
    SetSecurityValue(key, fmt::format("{}", value));
}

std::string SecurityPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value = GetSecurityValue(key);
    // A value stored as an empty string cannot be told from a missing one and also gives the
    // default.
    return value.empty() ? std::string(defaultValue) : value;
}

int SecurityPrefs::GetInt(std::string_view key, int defaultValue) const {
    return Engine::ParseInt(GetSecurityValue(key)).value_or(defaultValue);
}

float SecurityPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return Engine::ParseFloat(GetSecurityValue(key)).value_or(defaultValue);
}

}  // namespace Varnel
