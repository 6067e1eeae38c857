/*
 * Converts between bytes and padded Base64 with OpenSSL's block functions. Decoding checks length
 * and characters itself first, because EVP_DecodeBlock would skip surrounding whitespace.
 */
#include "data/base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace Varnel {
namespace {

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    // Each group of up to three bytes gives four characters: 4 bytes make 8. The closing zero that
    // EVP_EncodeBlock adds lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two trailing '=' are set aside, so one further forward fails the digit test.
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const std::string_view digits = text.substr(0, text.size() - padding);
    if (!std::all_of(digits.begin(), digits.end(), IsBase64Digit)) return std::nullopt;
    // EVP_DecodeBlock writes three bytes per group and counts the padding as zero bytes.
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0 || static_cast<size_t>(written) < padding) return std::nullopt;
    // For "TQ==" three bytes are written and two dropped, leaving one.
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

}  // namespace Varnel
